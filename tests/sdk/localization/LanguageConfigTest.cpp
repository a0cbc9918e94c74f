/*
 * Checks the language settings apart from the running service: which locales are active and which
 * font they get, what validation repairs or reports, and how a device language is derived from
 * locale variables. One test loads the packaged config and holds it against the built-in stamps
 * and the shipped files, so the three have to be updated together.
 */
#include "sdk/localization/LanguageConfig.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/localization/DeviceLanguage.h"
#include "sdk/localization/LanguageStamps.h"
#include "support/HeadlessWorld.h"

using namespace BrenmoorGames::Localization;

namespace {

// Three locales, of which German is deliberately missing from ActiveLocaleSettings and has no font
// of its own.
LanguageConfig TwoLanguages() {
    LanguageConfig config;
    config.locales = {{"en"}, {"de"}, {"ja"}};
    config.ActiveLocaleSettings = {{"English", true}, {"Japanese", true}};
    config.SpecialFonts = {{"Japanese", Font{"cjk.ttc"}}};
    config.DefaultFont = Font{"dejavu.ttf"};
    return config;
}

TEST(LanguageConfigTest, LanguagesMissingFromTheSettingsAreInactive) {
    LanguageConfig config = TwoLanguages();
    auto active = config.ActiveLocales();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].code, "en");
    EXPECT_EQ(active[1].code, "ja");
    EXPECT_EQ(config.FontFor("Japanese").file, "cjk.ttc");
    EXPECT_EQ(config.FontFor("German").file, "dejavu.ttf");
}

TEST(LanguageConfigTest, ValidationRepairsSettingsAndReportsUnknownFontsAndDefault) {
    engine::PlatformLog::ScopedCapture log;
    auto& logger = BrenmoorGames::Utilities::LogManager::GetLogger("Globra");
    LanguageConfig config = TwoLanguages();
    // Validation makes the settings match the locales: Klingon is dropped because no locale has
    // that name, Japanese is added as false, and German becomes true because it is the default.
    // English keeps its false.
    config.ActiveLocaleSettings = {{"English", false}, {"Klingon", true}};
    config.SpecialFonts["Elvish"] = Font{"x.ttf"};
    config.DefaultLanguage = "German";

    // Only the unknown font is returned as an error; switching the default language on is a repair
    // and appears as a warning in the log.
    EXPECT_EQ(config.Validate(logger), "Font Elvish does not exist\n");
    EXPECT_EQ(config.DefaultLanguageCode, "de");
    EXPECT_EQ(config.ActiveLocaleSettings,
              (std::map<std::string, bool>{{"English", false}, {"German", true}, {"Japanese", false}}));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Default Language Set to Active."));

    config.DefaultLanguage = "Klingon";
    // The message about the default language comes first and has no line break after it, so the
    // font message follows directly.
    EXPECT_EQ(config.Validate(logger), "Default Language Does Not Exist!Font Elvish does not exist\n");
}

TEST(LanguageConfigTest, PackagedConfigOffersTheShippedLanguagesWithBuildStamps) {
    testsupport::HeadlessWorld headless;
    auto config = LanguageConfig::Load();
    ASSERT_TRUE(config);
    auto& logger = BrenmoorGames::Utilities::LogManager::GetLogger("Globra");
    // Validate can alter the config, so it runs on a copy and the loop below examines the settings
    // exactly as they were loaded.
    LanguageConfig validated = *config;
    EXPECT_EQ(validated.Validate(logger), "");
    for (const char* code : {"en", "de", "fr", "es", "pt", "tr", "ru", "ja"}) {
        const Locale* locale = config->FindLocaleByCode(code);
        ASSERT_NE(locale, nullptr) << code;
        EXPECT_TRUE(config->IsActive(*locale)) << code;
        EXPECT_EQ(config->Md5Hashes.at(code), LanguageStamps::Built().at(code));
        // An MD5 hash written in hexadecimal has 32 characters.
        EXPECT_EQ(config->Md5Hashes.at(code).size(), 32u);
        EXPECT_TRUE(headless.resources().Exists("StreamingAssets/Languages/" + std::string(code) + ".txt"));
    }
}

// The variables are tried in the order LANGUAGE, LC_ALL, LANG. Unset and empty ones are passed
// over, as are C and POSIX, which name no language. Of the value that wins only the language part
// counts, so pt_BR:en gives pt.
TEST(DeviceLanguageTest, FirstLocaleVariableThatNamesALanguageWins) {
    struct Case {
        const char* language;
        const char* all;
        const char* lang;
        const char* code;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {"pt_BR:en", nullptr, "de_DE.UTF-8", "pt"},
        {"", "fr_FR@euro", "de_DE", "fr"},
        {nullptr, "C", "ja_JP.UTF-8", "ja"},
        {nullptr, "POSIX", "C.UTF-8", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the result does not depend on the machine's
        // own locale. Names other than these three appear unset.
        auto env = [&](const char* name) -> const char* {
            std::string_view n(name);
            return n == "LANGUAGE" ? c.language : n == "LC_ALL" ? c.all : n == "LANG" ? c.lang : nullptr;
        };
        EXPECT_EQ(DeviceLanguage::Code(env), c.code) << (c.lang ? c.lang : "(unset)");
    }
}

}  // namespace
