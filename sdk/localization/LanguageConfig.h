#pragma once
// The languages the game supports, which of them are offered, their fonts and the stamps
// of the shipped translation files. Packaged as "Config/LanguageConfig".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/localization/Font.h"
#include "sdk/localization/Locale.h"

namespace BrenmoorGames::Utilities {
class ILog;
}

namespace BrenmoorGames::Localization {

class LanguageConfig {
public:
    static constexpr const char* kAssetPath = "Config/LanguageConfig";

    std::vector<Locale> locales;
    /// Language name → offered. A name missing here is not offered.
    std::map<std::string, bool> ActiveLocaleSettings;
    /// Language name → font; languages without one use DefaultFont.
    std::map<std::string, Font> SpecialFonts;
    /// Language code → stamp of the shipped translation file (its MD5, from the build).
    std::map<std::string, std::string> Md5Hashes;
    Font DefaultFont;
    std::string DefaultLanguage = "English";
    std::string DefaultLanguageCode = "en";

    template <class V>
    void Describe(V& v) {
        v.Field("locales", locales);
        v.Field("ActiveLocaleSettings", ActiveLocaleSettings);
        v.Field("SpecialFonts", SpecialFonts);
        v.Field("Md5Hashes", Md5Hashes);
        v.Field("DefaultFont", DefaultFont);
        v.Field("DefaultLanguage", DefaultLanguage);
        v.Field("DefaultLanguageCode", DefaultLanguageCode);
    }

    /// The packaged asset with the build's stamps of the shipped translation files;
    /// nullopt when the asset is missing or no world runs.
    static std::optional<LanguageConfig> Load();

    /// The locales offered, in list order.
    std::vector<Locale> ActiveLocales() const;
    const Locale* FindLocaleByCode(std::string_view code) const;
    const Locale* FindLocaleByName(std::string_view name) const;
    bool IsActive(const Locale& locale) const;
    /// The font of the language named `name`: its special font, else DefaultFont.
    Font FontFor(std::string_view name) const;

    /// What editing the asset checks and repairs: the default code follows the default
    /// language, ActiveLocaleSettings gets one entry per locale (new ones off), and the
    /// default language is made active (with a warning). Returns the validation error,
    /// empty when there is none.
    std::string Validate(Utilities::ILog& log);
};

}  // namespace BrenmoorGames::Localization
