#include "tools/i18n/I18nCommand.h"

#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "sdk/localization/RawDataStore.h"

namespace tools {

int RunI18nCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 3 || args[0] != "import") {
        err << "usage: wrapling i18n import SHEET.tsv[,MORE.tsv] OUT.json\n";
        return 2;
    }
    BrenmoorGames::Localization::RawDataStore store;
    store.importPaths = args[1];
    auto problems = store.Import();
    for (const auto& problem : problems) err << "i18n: " << problem << "\n";

    std::ofstream file(args[2], std::ios::binary | std::ios::trunc);
    file << store.ToJson().dump(2) << "\n";
    if (!file.flush()) {
        err << "i18n: cannot write " << args[2] << "\n";
        return 2;
    }
    out << store.Data.size() << (store.Data.size() == 1 ? " key" : " keys") << " written to " << args[2] << "\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace tools
