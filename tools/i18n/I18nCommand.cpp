/*
 * Imports translation sheets into a store and writes it out as one JSON asset. Problems in the
 * sheets are printed but do not stop the write; they only turn the exit code into 1.
 */
#include "tools/i18n/I18nCommand.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "sdk/localization/RawDataStore.h"

namespace tools {
namespace {

// Through a file next to `target`, renamed over it when whole: a failed write leaves the old
// asset as it was.
bool WriteAtomically(const std::filesystem::path& target, const std::string& text) {
    std::filesystem::path partial = target;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << text;
        // A full disk may show only on flush, so the stream is checked before the rename, and
        // closed so that the file is complete and released.
        if (file.flush()) {
            file.close();
            std::error_code error;
            std::filesystem::rename(partial, target, error);
            if (!error) return true;
        }
    }
    std::error_code ignored;
    // Reached when either the write or the rename failed; its own error is dropped because the
    // caller already gets false.
    std::filesystem::remove(partial, ignored);
    return false;
}

}  // namespace

int RunI18nCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 3 || args[0] != "import") {
        err << "usage: wrapling i18n import SHEET.tsv[,MORE.tsv] OUT.json\n";
        return 2;
    }
    BrenmoorGames::Localization::RawDataStore store;
    // The comma-separated list goes in whole; it is not split here.
    store.importPaths = args[1];
    auto problems = store.Import();
    for (const auto& problem : problems) err << "i18n: " << problem << "\n";

    if (!WriteAtomically(args[2], store.ToJson().dump(2) + "\n")) {
        err << "i18n: cannot write " << args[2] << "; it is left as it was\n";
        return 2;
    }
    out << store.Data.size() << (store.Data.size() == 1 ? " key" : " keys") << " written to " << args[2] << "\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace tools
