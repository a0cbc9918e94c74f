// Translated texts carry "{0}" and "{name}" variables and come from files in the data
// folder: any text, with any arguments, must resolve, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/ILocalizationParamsProvider.h"
#include "game/localization/TextLocalization.h"
#include "FuzzSupport.h"

namespace {
struct Variables : game::ILocalizationParamsProvider {
    std::string GetParameterValue(std::string_view name) const override {
        return name == "levelID" ? "12" : std::string();
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const Variables variables;
    game::TextLocalization::AddParamsProvider(variables);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text, then a NUL-separated argument list.
    const auto input = fuzzing::Text(data, size);
    const std::size_t end = input.find('\0');
    std::vector<std::string> arguments;
    if (end != std::string_view::npos) {
        std::string_view rest = input.substr(end + 1);
        while (!rest.empty()) {
            const std::size_t next = rest.find('\0');
            arguments.emplace_back(rest.substr(0, next));
            rest.remove_prefix(next == std::string_view::npos ? rest.size() : next + 1);
        }
    }
    (void)game::TextLocalization::ResolveVariables(input.substr(0, end), arguments);
    return 0;
}
