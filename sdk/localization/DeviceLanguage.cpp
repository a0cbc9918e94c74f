/*
 * Derives a language code from the locale variables, taking the first one that yields a usable
 * code.
 */
#include "sdk/localization/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace BrenmoorGames::Localization {

std::string DeviceLanguage::CodeFromLocaleName(std::string_view localeName) {
    std::size_t end = localeName.find_first_of("_.@-");
    std::string_view language = localeName.substr(0, end);
    // "C.UTF-8" is cut to "C" and "POSIX" stays whole, so both fail on length.
    if (language.size() < 2 || language.size() > 3) return {};  // also "C"
    // The unsigned char parameter matters, as isalpha is undefined for negative values.
    if (!std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c); })) return {};
    std::string code(language);
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    return code;
}

std::string DeviceLanguage::Code(const Environment& environment) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (!value) continue;
        // LANGUAGE is a list of preferences: "de_DE:en".
        std::string_view text(value);
        std::string_view first = text.substr(0, text.find(':'));
        // A value without a language does not end the search: LC_ALL="C" with LANG="de_DE.UTF-8"
        // still gives "de".
        if (std::string code = CodeFromLocaleName(first); !code.empty()) return code;
    }
    return {};
}

std::string DeviceLanguage::Code() {
    return Code([](const char* name) { return std::getenv(name); });
}

}  // namespace BrenmoorGames::Localization
