/*
 * Takes the localization service from first launch to later language changes, using small
 * translation files in a temporary folder. The starting language comes from the stored preference
 * or else the device, its shipped file is copied to the data folder, and texts are then looked up
 * by key. A stamp in the preferences decides whether an existing copy may be kept. The fixture
 * sets folders, device language and listener before a test calls InjectDefault, because that call
 * does the whole start-up at once.
 */
#include "sdk/localization/Globra.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/platform/PlatformLog.h"
#include "engine/render/Text.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/localization/BasicLocalizeHelper.h"
#include "sdk/localization/LanguageStamps.h"
#include "sdk/localization/LocalizationUtility.h"
#include "sdk/localization/LocalizedView.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace BrenmoorGames::Localization;
namespace fs = std::filesystem;

namespace {

// Japanese is a known locale but not an active one, and Swedish is in neither list; the fallback
// tests rely on these two differences.
constexpr const char* kConfig = R"({
  "locales": [{"code": "en"}, {"code": "de"}, {"code": "it"}, {"code": "ja"}],
  "ActiveLocaleSettings": {"English": true, "German": true, "Italian": true},
  "SpecialFonts": {"Japanese": "cjk.ttc"},
  "DefaultFont": "dejavu.ttf"
})";

// Binary mode keeps the bytes as they are, so contents can be compared exactly. A file that cannot
// be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class GlobraTest : public ::testing::Test {
protected:
    GlobraTest() {
        sdk.WriteConfig("LanguageConfig", kConfig);
        Ship("en", "Hello = Hello\nBye = Bye\n");
        Ship("de", "Hello = Hallo\nBye = Tschüss\n");
        Ship("it", "Hello = Ciao\n");
        // Both folders point into the temporary directory, so neither the packaged files nor a
        // real data folder is touched.
        LocalizationUtility::SetFolders(dir.path() / "StreamingAssets", dir.path() / "data");
        Device("de_DE.UTF-8");
        Globra::OnLanguageChange.Add(engine::DelegateKey::Named(&events), [this](std::string c) { events.push_back(c); });
    }
    ~GlobraTest() override {
        // The delegate is static and its listener captures this fixture, so leaving it registered
        // would call into a destroyed object in the next test.
        Globra::OnLanguageChange.Remove(engine::DelegateKey::Named(&events));
    }

    // Writing an existing code replaces its file, which lets a test swap a text before the service
    // starts.
    void Ship(const std::string& code, const std::string& text) {
        fs::create_directories(dir.path() / "StreamingAssets/Languages");
        std::ofstream(dir.path() / "StreamingAssets/Languages" / (code + ".txt"), std::ios::binary) << text;
    }
    static void Device(const char* locale) { setenv("LANGUAGE", locale, 1); }
    fs::path Persistent(const std::string& code) { return dir.path() / "data/Languages" / (code + ".txt"); }
    // The "?" fallback makes a missing key visible, since none of the shipped texts is "?".
    std::string Text(const char* key) { return Globra::MainService()->Get(key, "?"); }

    testsupport::ScopedEnv deviceLanguage{{"LANGUAGE"}, std::nullopt};  // Device() sets it; put back after
    sdktest::SdkTestWorld sdk;
    testsupport::TempDir dir;
    std::vector<std::string> events;
};

TEST_F(GlobraTest, FirstLaunchTakesTheDeviceLanguageCopiesItsFileAndStoresIt) {
    fs::create_directories(dir.path() / "data/Languages");
    // A copy for a language that is no longer shipped; the first launch is expected to clear it
    // out.
    std::ofstream(Persistent("old")) << "left from an earlier install";

    Globra::InjectDefault();

    ASSERT_TRUE(Globra::Instance()->IsReady());
    EXPECT_EQ(Globra::Instance()->State().Value(), BrenmoorGames::Toolkin::InitializationResult::Initialized);
    EXPECT_EQ(Globra::ActiveLanguageCode(), "de");
    EXPECT_EQ(sdk.prefs().GetString("PrefActiveLanguage"), "de");
    EXPECT_EQ(sdk.prefs().GetInt("StoredPrefsFirstLangInitialization"), 1);
    // What is recorded is the stamp built into the program for this language. It is not computed
    // from the two-line text that the fixture ships.
    EXPECT_EQ(sdk.prefs().GetString("StoredPrefsLangImported_de"), LanguageStamps::Built().at("de"));
    EXPECT_EQ(ReadAll(Persistent("de")), "Hello = Hallo\nBye = Tschüss\n");
    EXPECT_FALSE(fs::exists(Persistent("old")));
    EXPECT_EQ(Text("Hello"), "Hallo");
    EXPECT_EQ(Text("Missing"), "?");
    EXPECT_EQ(events, std::vector<std::string>{"de"});
    // German has no entry in SpecialFonts, so the default font answers.
    EXPECT_EQ(Globra::SpecialFont()->file, "dejavu.ttf");
}

TEST_F(GlobraTest, StoredLanguageWinsOverTheDevice) {
    sdk.prefs().SetString("PrefActiveLanguage", "it");
    Globra::InjectDefault();
    EXPECT_EQ(Globra::ActiveLanguageCode(), "it");
    EXPECT_EQ(Text("Hello"), "Ciao");
}

TEST_F(GlobraTest, TextPastTheLimitIsReportedWithFileAndKeyAndLeftOut) {
    Ship("it", "Hello = Ciao\nHuge = " + std::string(5'000'000, 'x') + "\nBye = Arrivederci\n");
    sdk.prefs().SetString("PrefActiveLanguage", "it");
    engine::PlatformLog::ScopedCapture log;
    Globra::InjectDefault();
    EXPECT_EQ(Text("Hello"), "Ciao");
    EXPECT_EQ(Text("Bye"), "Arrivederci");
    EXPECT_EQ(Text("Huge"), "?");
    // The path in the message is that of the copy in the data folder, not of the shipped file. One
    // oversized entry costs just that key: those before and after it still load.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Translation too long: Huge in " + Persistent("it").string() +
                                                             " has 5000000 bytes, more than the 1024"));
}

TEST_F(GlobraTest, UnknownDeviceLanguageUsesTheDefault) {
    Device("sv_SE.UTF-8");
    Globra::InjectDefault();
    // "sv" is not among the locales at all, so the recorded code becomes the default too, unlike
    // an inactive locale, whose code is kept.
    EXPECT_EQ(Globra::ActiveLanguageCode(), "en");
    EXPECT_EQ(Text("Bye"), "Bye");
}

TEST_F(GlobraTest, InactiveLanguageFallsBackForHelpersWhileTheCodeIsRecorded) {
    Device("ja_JP.UTF-8");
    engine::PlatformLog::ScopedCapture log;
    Globra::InjectDefault();
    EXPECT_EQ(Globra::ActiveLanguageCode(), "ja");
    // Two languages are in play here: the service records "ja", which also picks the font, while
    // the texts and the stored preference fall back to "en".
    EXPECT_EQ(Globra::MainService()->ActiveLanguage(), "en");
    EXPECT_EQ(sdk.prefs().GetString("PrefActiveLanguage"), "en");
    EXPECT_EQ(Text("Hello"), "Hello");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning,
                             "Selected Language ja is not among active locales, resetting to default en."));
    EXPECT_EQ(Globra::SpecialFont()->file, "cjk.ttc");
}

TEST_F(GlobraTest, SameLanguageAgainChangesNothingAndUnknownCodesAreRefused) {
    Globra::InjectDefault();
    auto& globra = *Globra::Instance();
    engine::PlatformLog::ScopedCapture log;

    // Asking for the current language succeeds without raising an event, and a refused code raises
    // none either. The event list below therefore holds "de" from the start and "en" from the last
    // call.
    EXPECT_TRUE(globra.ChangeLanguageByCode("de"));
    EXPECT_FALSE(globra.ChangeLanguageByCode("xx"));
    EXPECT_TRUE(globra.ChangeLanguageByCode("en"));

    EXPECT_EQ(events, (std::vector<std::string>{"de", "en"}));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Cannot find a xx in existing locales."));
    EXPECT_EQ(Text("Hello"), "Hello");
    EXPECT_EQ(sdk.prefs().GetString("PrefActiveLanguage"), "en");
}

TEST_F(GlobraTest, FilesAreCopiedOncePerStampAgainWhenDamagedAndEveryTimeWithoutOne) {
    // The build's stamp is that of the packaged German file, so this one is shipped as it is.
    const std::string german = ReadAll(testsupport::PackagedAssets() / "StreamingAssets/Languages/de.txt");
    ASSERT_FALSE(german.empty());
    Ship("de", german);
    engine::PlatformLog::ScopedCapture log;
    Globra::InjectDefault();
    auto& globra = *Globra::Instance();
    ASSERT_EQ(ReadAll(Persistent("de")), german);
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // Backdated by a day, so a renewed copy would show by its newer time even though its contents
    // are identical.
    fs::last_write_time(Persistent("de"), long_ago);
    // Switching away is needed because a change to the language already active does nothing, and
    // the German copy would not be looked at again.
    globra.ChangeLanguageByCode("it");
    // Edits the Italian copy while Italian is active; the change takes effect or is overwritten at
    // the next switch to it.
    std::ofstream(Persistent("it")) << "Hello = edited copy\n";

    globra.ChangeLanguageByCode("de");
    EXPECT_EQ(fs::last_write_time(Persistent("de")), long_ago);  // a sound copy of the same stamp is kept
    EXPECT_FALSE(log.Contains("does not match its stamp"));

    globra.ChangeLanguageByCode("it");
    EXPECT_EQ(Text("Hello"), "Ciao");  // no stamp for "it": copied again
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "No stamp for it in Md5Hashes"));
    EXPECT_FALSE(sdk.prefs().HasKey("StoredPrefsLangImported_it"));

    // Three reasons for a fresh copy: bytes added, bytes lost, or an intact file whose recorded
    // stamp is no longer the build's.
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"damaged copy", [&] { std::ofstream(Persistent("de"), std::ios::app) << "\xff\xfe broken\n"; }},
        {"cut copy", [&] { fs::resize_file(Persistent("de"), german.size() / 2); }},
        {"stamp changed", [&] { sdk.prefs().SetString("StoredPrefsLangImported_de", "older stamp"); }},
    };
    for (const auto& c : cases) {
        // The damage is done while Italian is active, so the switch back to German is what finds
        // it.
        c.damage();
        globra.ChangeLanguageByCode("de");
        EXPECT_EQ(ReadAll(Persistent("de")), german) << c.name;
        EXPECT_EQ(sdk.prefs().GetString("StoredPrefsLangImported_de"), LanguageStamps::Built().at("de")) << c.name;
        // Leaves German again, so the next case also ends in a real change of language.
        globra.ChangeLanguageByCode("it");
    }
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, Persistent("de").string() + " does not match its stamp"));
}

TEST_F(GlobraTest, FailedCopyKeepsTheOldStampSoItIsRetried) {
    // Removed before the service starts, so the very first copy fails. With no stamp recorded, a
    // later launch has a reason to try again.
    fs::remove(dir.path() / "StreamingAssets/Languages/de.txt");
    engine::PlatformLog::ScopedCapture log;
    Globra::InjectDefault();
    EXPECT_FALSE(sdk.prefs().HasKey("StoredPrefsLangImported_de"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Cannot read the shipped translation file"));
    EXPECT_EQ(Text("Hello"), "?");
}

TEST_F(GlobraTest, DataFolderThatCannotBeWrittenReadsTheShippedFiles) {
    // A folder below a plain file cannot be created, whoever runs the test (root included).
    std::ofstream(dir.path() / "plain-file") << "";
    // Overrides the fixture's folders before start-up. The data folder now lies below a plain
    // file, so creating it has to fail.
    LocalizationUtility::SetFolders(dir.path() / "StreamingAssets", dir.path() / "plain-file/data");
    engine::PlatformLog::ScopedCapture log;
    Globra::InjectDefault();
    EXPECT_EQ(Text("Hello"), "Hallo");
    Globra::Instance()->ChangeLanguageByCode("en");
    EXPECT_EQ(Text("Bye"), "Bye");
    EXPECT_FALSE(sdk.prefs().HasKey("StoredPrefsLangImported_de"));  // retried once the folder can be written
    // Reading the shipped files directly is a normal way to run and is not reported as an error.
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "translation file"));
}

TEST_F(GlobraTest, SecondServiceIsRefused) {
    Globra::InjectDefault();
    engine::PlatformLog::ScopedCapture log;
    Globra::InjectDefault();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error,
                             "Cannot register DefaultLocalizeService, localization service has already been initialized."));
    // The first service stays in charge and still answers after the refusal.
    EXPECT_EQ(Text("Hello"), "Hallo");
}

TEST_F(GlobraTest, ViewsFollowLanguageChangesWhileEnabled) {
    Globra::InjectDefault();
    auto& go = sdk.world().CreateGameObject("Label");
    // The object is kept inactive while the view is put together, so the view is enabled with its
    // text mapping already filled in.
    go.SetActive(false);
    auto& text = go.AddComponent<engine::Text>();
    auto& view = go.AddComponent<LocalizedView>();
    view.localizedTexts["Bye"] = &text;
    go.SetActive(true);
    EXPECT_EQ(text.text, "Tschüss");
    EXPECT_EQ(text.font, "dejavu.ttf");

    std::vector<std::string> heard;
    // Subscribing delivers the current text right away, which is why "Tschüss" is heard before any
    // change of language.
    view.Subscribe("Bye", engine::DelegateKey::Named(&heard), [&](bool, std::string t) { heard.push_back(t); });
    Globra::Instance()->ChangeLanguageByCode("en");
    EXPECT_EQ(text.text, "Bye");
    EXPECT_EQ(heard, (std::vector<std::string>{"Tschüss", "Bye"}));

    go.SetActive(false);
    // A view that is not enabled misses this change and keeps showing the English text; enabling
    // it below brings it up to date.
    Globra::Instance()->ChangeLanguageByCode("de");
    EXPECT_EQ(text.text, "Bye");
    go.SetActive(true);
    EXPECT_EQ(text.text, "Tschüss");
}

TEST_F(GlobraTest, DataStoreHelperFallsBackToTheDefaultLanguage) {
    BaseDataStore store;
    store.Data["OK"] = {{"en", "OK"}, {"de", "Okay"}};
    // Has no German text on purpose. The lookup order is active language, then default language,
    // then the caller's fallback, and the three Get calls below take one step each.
    store.Data["Thanks"] = {{"en", "Thanks"}};
    BasicLocalizeHelper helper(store);
    Globra::InjectDefault();  // helpers made before the change follow it
    EXPECT_EQ(helper.ActiveLanguage(), "de");
    EXPECT_EQ(helper.Get("OK", ""), "Okay");
    EXPECT_EQ(helper.Get("Thanks", ""), "Thanks");
    EXPECT_EQ(helper.Get("Nope", "fallback"), "fallback");
    std::string out;
    EXPECT_FALSE(helper.TryGet("Nope", out));
}

}  // namespace
