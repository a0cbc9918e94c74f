// The minimum version comes from remote configuration: any text must parse or be refused
// with a reason, and what parses must print back to a text that parses to the same version.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sdk/forceupdate/AppVersion.h"

using BrenmoorGames::GatlorModule::AppVersion;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto version = AppVersion::Parse(text, &problem);
    if (!version) {
        if (problem.empty()) std::abort();
        return 0;
    }
    const auto again = AppVersion::Parse(version->ToString());
    if (!again || *again != *version) std::abort();
    return 0;
}
