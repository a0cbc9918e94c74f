/*
 * Checks the filling in of variables, translation, switching by language name, fonts, and the
 * language picked at boot. The variable tests need nothing but registered providers and run
 * without a fixture; the others get a new headless world and the packaged translations for each
 * test, starting in English. Providers and the current language sit behind static functions, so
 * Variables and ScopedDeviceLocale undo their changes in their destructors to keep one case from
 * affecting the next.
 */
#include "game/localization/TextLocalization.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "engine/platform/PlatformLog.h"
#include "game/localization/ILocalizationParamsProvider.h"
#include "game/localization/ScopedDeviceLocale.h"
#include "game/localization/ShippedLanguages.h"
#include "sdk/localization/Globra.h"
#include "support/HeadlessWorld.h"

namespace {
using game::TextLocalization;
using BrenmoorGames::Localization::Globra;

// Registered for exactly as long as it lives. Copying is deleted because an implicit copy would
// skip the registration in this constructor, yet still unregister itself when destroyed.
struct Variables : game::ILocalizationParamsProvider {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
    Variables(std::initializer_list<std::pair<const std::string, std::string>> v) : values(v) {
        TextLocalization::AddParamsProvider(*this);
    }
    Variables(const Variables&) = delete;
    ~Variables() override { TextLocalization::RemoveParamsProvider(*this); }
    std::string GetParameterValue(std::string_view name) const override {
        auto it = values.find(name);
        // An empty string means the name is not known here, and the next provider is then asked:
        // "{coins}" is missing from first and gets "40" from second.
        return it == values.end() ? std::string() : it->second;
    }
};

class TextLocalizationTest : public ::testing::Test {
protected:
    testsupport::HeadlessWorld headless;
    testsupport::ShippedLanguages languages{headless.prefs()};
};

TEST(TextLocalizationVariablesTest, ReplacesArgumentsAndNamedVariablesAndLeavesTheRestAsWritten) {
    Variables first{{"levelID", "7"}};
    // Built after first and so registered after it. Both know levelID, and the expected 7 instead
    // of 99 shows that registration order decides.
    Variables second{{"levelID", "99"}, {"coins", "40"}};
    const std::vector<std::string> args{"12", "L7"};
    // The cases separate two kinds of failure. A name no provider knows becomes empty, so
    // "[{unknown}]" gives "[]". An index without an argument stays as written, be it {2} with two
    // arguments or a number too long for an integer. In "{a{0}}" just the inner pair is replaced,
    // which leaves "{a", "12" and "}".
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Level {0}", "Level 12"},
        {"{1} before {0}", "L7 before 12"},
        {"Level {0}({1})", "Level 12(L7)"},
        {"template {levelID}", "template 7"},  // the first provider that knows it
        {"{coins} coins", "40 coins"},
        {"[{unknown}]", "[]"},
        {"missing {2}", "missing {2}"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{} { } {-1} {1a}", "{} { } {-1} {1a}"},
        {"open { only", "open { only"},
        {"{a{0}}", "{a12}"},
        {"}{0}{", "}12{"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextLocalization::ResolveVariables(c.text, args), c.expected) << c.text;
}

TEST(TextLocalizationVariablesTest, RemovedProviderIsNoLongerAsked) {
    { Variables gone{{"levelID", "7"}}; }
    // The provider went out of scope above. An answer of 7 would mean that a destroyed object was
    // still registered.
    EXPECT_EQ(TextLocalization::ResolveVariables("{levelID}", {}), "");
}

TEST_F(TextLocalizationTest, TranslatesFromTheLoadedLanguageAndShowsTheKeyOfAMissingText) {
    const std::vector<std::string> level{"5"};
    EXPECT_EQ(TextLocalization::Translate("HudLevel", level), "Level 5");
    ASSERT_TRUE(TextLocalization::SetCurrentLanguage("German"));
    EXPECT_EQ(TextLocalization::Translate("HudLevel", level), "Stufe 5");
    EXPECT_EQ(TextLocalization::Translate("SettingsTitle"), "Einstellungen");

    // Capture begins after the successful translations, so the single entry expected below belongs
    // to the missing key.
    engine::PlatformLog::ScopedCapture log;
    EXPECT_EQ(TextLocalization::Translate("NoSuchKey"), "NoSuchKey");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("NoSuchKey"), std::string::npos);
}

TEST_F(TextLocalizationTest, OffersOnlyActiveLanguagesAndChangesByName) {
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "English");
    for (const char* offered : {"English", "German", "French", "Spanish", "Portuguese", "Turkish", "Russian", "Japanese"})
        EXPECT_TRUE(TextLocalization::HasLanguage(offered)) << offered;
    // Italian is a language the locale table can name, but it is not offered. The lower-case
    // "english" shows that names are matched with their case.
    for (const char* other : {"Italian", "Korean", "Klingon", "", "english"})
        EXPECT_FALSE(TextLocalization::HasLanguage(other)) << other;

    ASSERT_TRUE(TextLocalization::SetCurrentLanguage("Japanese"));
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "Japanese");
    // Callers pass a language name, while this preference keeps the code.
    EXPECT_EQ(headless.prefs().GetString("PrefActiveLanguage"), "ja");

    // A language that is not offered changes nothing.
    EXPECT_FALSE(TextLocalization::SetCurrentLanguage("Italian"));
    // Name and code are both checked after the refusal, so a change that was carried out halfway
    // would show.
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "Japanese");
    EXPECT_EQ(Globra::ActiveLanguageCode(), "ja");
}

TEST_F(TextLocalizationTest, EachLanguageDrawsWithAFontThatCoversIt) {
    for (const char* name : {"English", "German", "French", "Spanish", "Portuguese", "Turkish", "Russian", "Japanese"}) {
        ASSERT_TRUE(TextLocalization::SetCurrentLanguage(name));
        const std::string font = TextLocalization::CurrentFont();
        // Japanese is expected in a font of its own; the other seven languages share one family.
        const bool cjk = std::string_view(name) == "Japanese";
        EXPECT_NE(font.find(cjk ? "NotoSansCJK" : "DejaVuSans"), std::string::npos) << name << ": " << font;
        EXPECT_TRUE(std::filesystem::exists(font)) << font << " (scripts/setup installs the fonts)";
    }
}

TEST_F(TextLocalizationTest, DeviceLanguageIsTheLocaleTablesNameOfTheEnvironmentsLanguage) {
    // Region and encoding do not matter: "tr_TR.UTF-8" gives Turkish. Italian is named although it
    // is not offered, so callers must check that separately. "C", an unknown code and unset
    // variables all give an empty name.
    struct Case {
        const char* locale;
        const char* name;
    } cases[] = {{"tr_TR.UTF-8", "Turkish"}, {"pt_BR", "Portuguese"}, {"it_IT.UTF-8", "Italian"},
                 {"C", ""},                 {"xx_YY", ""},          {nullptr, ""}};
    for (const auto& c : cases) {
        testsupport::ScopedDeviceLocale device(c.locale);
        EXPECT_EQ(TextLocalization::DeviceLanguage(), c.name) << (c.locale ? c.locale : "unset");
    }
}

TEST_F(TextLocalizationTest, BootLanguageIsTheStoredOneElseTheOfferedDeviceLanguageElseEnglish) {
    struct Case {
        const char* stored;  // null: first start
        const char* device;
        const char* current;
    } cases[] = {
        {"French", "de_DE.UTF-8", "French"},   // a stored choice wins over the device
        {nullptr, "de_DE.UTF-8", "German"},
        {nullptr, "it_IT.UTF-8", "English"},   // known but not offered
        {nullptr, nullptr, "English"},         // no device language at all
        {nullptr, "C", "English"},
        {"Klingon", "ru_RU.UTF-8", "Russian"}, // a stored name no longer offered is chosen afresh
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "first start") + ", device " + (c.device ? c.device : "unset"));
        auto& prefs = headless.prefs();
        // This preference holds a name such as French, not a code. It is set before the switch to
        // Spanish and must survive it for the first case to hold.
        if (c.stored) prefs.SetString(TextLocalization::kLanguagePref, c.stored);
        else prefs.DeleteKey(TextLocalization::kLanguagePref);
        // Spanish is no case's expected result, so a RestoreLanguage that did nothing would fail
        // each of them.
        ASSERT_TRUE(TextLocalization::SetCurrentLanguage("Spanish"));  // something else first
        testsupport::ScopedDeviceLocale device(c.device);

        TextLocalization::RestoreLanguage(prefs);

        EXPECT_EQ(TextLocalization::CurrentLanguage(), c.current);
        // The choice is also written back: a first start on a German device leaves "German"
        // stored, and "Klingon" is replaced by "Russian".
        EXPECT_EQ(prefs.GetString(TextLocalization::kLanguagePref), c.current);
    }
}

}  // namespace
