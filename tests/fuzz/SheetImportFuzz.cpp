// `wrapling i18n import` reads sheets a translator edits by hand: any sheet must import or
// be reported, and what imports must write as the asset, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/localization/RawDataStore.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BrenmoorGames::Localization::RawDataStore store;
    std::vector<std::string> errors;
    store.ImportSheet(fuzzing::Text(data, size), errors);
    (void)store.ToJson().dump(2);
    return 0;
}
