/*
 * Looks texts up directly in the data store, first in the active language and then in the default
 * one.
 */
#include "sdk/localization/BasicLocalizeHelper.h"

#include "sdk/localization/Globra.h"

namespace BrenmoorGames::Localization {

bool BasicLocalizeHelper::TryGet(std::string_view key, std::string& value) const {
    auto entry = dataStore_.Data.find(std::string(key));
    if (entry == dataStore_.Data.end()) return false;
    // Writes value only on a hit, so a failed lookup leaves the caller's string untouched.
    auto find = [&](const std::string& code) {
        auto text = entry->second.find(code);
        if (text == entry->second.end()) return false;
        value = text->second;
        return true;
    };
    if (find(ActiveLanguage())) return true;
    const LanguageConfig* config = Globra::Config();
    // With "de" active and "en" as default, a key that has only an "en" text yields that text.
    return config && ActiveLanguage() != config->DefaultLanguageCode && find(config->DefaultLanguageCode);
}

}  // namespace BrenmoorGames::Localization
