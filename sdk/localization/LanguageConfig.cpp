/*
 * Answers which languages exist, which are offered and which font each uses. Locales are stored by
 * code, but the offered flags and special fonts are keyed by the English name that Locale::Name()
 * derives, so those lookups go through the name. Load merges the build's stamps into the asset,
 * and Validate brings the settings back in line with the locale list after an edit.
 */
#include "sdk/localization/LanguageConfig.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "sdk/core/logging/ILog.h"
#include "sdk/localization/LanguageStamps.h"

namespace BrenmoorGames::Localization {

std::optional<LanguageConfig> LanguageConfig::Load() {
    auto config = engine::LoadAsset<LanguageConfig>(kAssetPath);
    if (!config) return std::nullopt;
    // The build computes the stamps from the shipped files; they win over the asset's.
    for (const auto& [code, stamp] : LanguageStamps::Built()) config->Md5Hashes[code] = stamp;
    return config;
}

std::vector<Locale> LanguageConfig::ActiveLocales() const {
    std::vector<Locale> active;
    std::copy_if(locales.begin(), locales.end(), std::back_inserter(active),
                 [&](const Locale& l) { return IsActive(l); });
    return active;
}

// The pointer leads into `locales` and is invalid once that list changes.
const Locale* LanguageConfig::FindLocaleByCode(std::string_view code) const {
    auto it = std::find_if(locales.begin(), locales.end(), [&](const Locale& l) { return l.code == code; });
    return it == locales.end() ? nullptr : &*it;
}

const Locale* LanguageConfig::FindLocaleByName(std::string_view name) const {
    auto it = std::find_if(locales.begin(), locales.end(), [&](const Locale& l) { return l.Name() == name; });
    return it == locales.end() ? nullptr : &*it;
}

bool LanguageConfig::IsActive(const Locale& locale) const {
    auto it = ActiveLocaleSettings.find(locale.Name());
    return it != ActiveLocaleSettings.end() && it->second;
}

Font LanguageConfig::FontFor(std::string_view name) const {
    auto it = SpecialFonts.find(std::string(name));
    // An entry whose font is unset counts as no entry.
    return it != SpecialFonts.end() && it->second ? it->second : DefaultFont;
}

std::string LanguageConfig::Validate(Utilities::ILog& log) {
    std::string error;
    if (const Locale* fallback = FindLocaleByName(DefaultLanguage)) DefaultLanguageCode = fallback->code;
    else error = "Default Language Does Not Exist!";

    // Rebuilding drops names without a locale: with English and German listed, {English: true,
    // French: true} becomes {English: true, German: false}.
    std::map<std::string, bool> rebuilt;
    for (const Locale& locale : locales) {
        auto it = ActiveLocaleSettings.find(locale.Name());
        rebuilt[locale.Name()] = it != ActiveLocaleSettings.end() && it->second;
    }
    ActiveLocaleSettings = std::move(rebuilt);

    for (const auto& [name, font] : SpecialFonts)
        if (!FindLocaleByName(name)) error += "Font " + name + " does not exist\n";

    // Has to follow the rebuild, which may just have added the default language as switched off.
    if (auto it = ActiveLocaleSettings.find(DefaultLanguage); it != ActiveLocaleSettings.end() && !it->second) {
        log.Warn("Default Language Set to Active.");
        it->second = true;
    }
    return error;
}

}  // namespace BrenmoorGames::Localization
