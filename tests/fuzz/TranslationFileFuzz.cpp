// Translation files are copied into the data folder, where anything may change them: any
// text must read as entries and warnings, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sdk/core/logging/Logger.h"
#include "sdk/localization/TranslationFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static BrenmoorGames::Utilities::Logger log("Fuzz", BrenmoorGames::Utilities::LogLevel::Fatal);
    const auto text = fuzzing::Text(data, size);
    const auto entries = BrenmoorGames::Localization::TranslationFile::Parse(text, log);
    for (const auto& [key, translation] : entries)
        if (translation.empty() || key.size() + translation.size() > size) std::abort();
    return 0;
}
