/*
 * Checks that a label with a LocalizedText component shows its key's text in the current language
 * and follows later changes, and that the packaged templates name keys that have a text
 * everywhere. The fixture builds a headless world and then the localization service over the
 * packaged files. Tests create labels from JSON, switch language through TextLocalization and read
 * the Text on the same object. Language and subscriber list are reached through static members, so
 * they are not private to a fixture.
 */
#include "game/localization/LocalizedText.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/Text.h"
#include "game/GameComponents.h"
#include "game/localization/ShippedLanguages.h"
#include "game/localization/TextLocalization.h"
#include "sdk/localization/Globra.h"
#include "support/HeadlessWorld.h"

namespace {
using game::LocalizedText;
using game::TextLocalization;
namespace fs = std::filesystem;

class LocalizedTextTest : public ::testing::Test {
protected:
    // Label's JSON names its components by type, so the game's types are registered once, before
    // the first test instantiates one.
    static void SetUpTestSuite() { game::RegisterGameComponents(); }

    /// A label as the panels write it: a Text without words and the key to show.
    engine::Text& Label(const char* key) {
        // The key is pasted into the JSON unescaped, so it must hold no quote or backslash. The
        // returned Text belongs to the new object and is valid until that object is destroyed.
        auto* go = world().Instantiate(nlohmann::json::parse(
            std::string(R"({"name": "Label", "components": [{"type": "Text", "fontSize": 40},
                            {"type": "LocalizedText", "key": ")") + key + R"("}]})"));
        return *go->GetComponent<engine::Text>();
    }
    engine::World& world() { return headless.world(); }

    testsupport::HeadlessWorld headless;
    // Must stay below headless: members are built in declaration order, and this one takes
    // headless.prefs().
    testsupport::ShippedLanguages languages{headless.prefs()};
};

TEST_F(LocalizedTextTest, FollowsLanguageChangesWithTheLanguagesFontWhileEnabled) {
    engine::Text& title = Label("SettingsTitle");
    EXPECT_EQ(title.text, "Settings");
    const std::string latinFont = title.font;
    EXPECT_FALSE(latinFont.empty());

    ASSERT_TRUE(TextLocalization::SetCurrentLanguage("Japanese"));
    EXPECT_EQ(title.text, "設定");
    EXPECT_NE(title.font, latinFont);
    EXPECT_EQ(title.font, TextLocalization::CurrentFont());

    title.gameObject().SetActive(false);
    ASSERT_TRUE(TextLocalization::SetCurrentLanguage("Russian"));
    EXPECT_EQ(title.text, "設定");  // hidden labels are brought up to date when shown
    title.gameObject().SetActive(true);
    EXPECT_EQ(title.text, "Настройки");
    // Russian is expected in the same font as English, so the label must drop the Japanese font
    // along with the words.
    EXPECT_EQ(title.font, latinFont);
}

TEST_F(LocalizedTextTest, SetShowsAnotherTextWithItsArgumentsAtOnce) {
    engine::Text& label = Label("WinTitle");
    auto& localized = *label.gameObject().GetComponent<LocalizedText>();
    localized.Set("HudLevel", {"12"});
    EXPECT_EQ(label.text, "Level 12");
    ASSERT_TRUE(TextLocalization::SetCurrentLanguage("Turkish"));
    EXPECT_EQ(label.text, "Seviye 12");
}

TEST_F(LocalizedTextTest, DestroyedLabelNoLongerHearsLanguageChanges) {
    using BrenmoorGames::Localization::Globra;
    // Counted relative to the start, because the event is static and may have other subscribers.
    const auto before = Globra::OnLanguageChange.SubscriberCount();
    engine::Text& label = Label("WinNext");
    EXPECT_EQ(Globra::OnLanguageChange.SubscriberCount(), before + 1);
    world().Destroy(label.gameObject());
    // The count is read after a step, which leaves room for destruction that waits for the frame.
    headless.Step();
    EXPECT_EQ(Globra::OnLanguageChange.SubscriberCount(), before);
    EXPECT_TRUE(TextLocalization::SetCurrentLanguage("French"));
}

// Every key a packaged template or the HUD asks for has a text in every offered language.
TEST_F(LocalizedTextTest, ShippedTemplatesOnlyUseKeysTranslatedInEveryLanguage) {
    std::set<std::string> keys{"HudLevel", "HudLevelTester"};
    // The lambda is passed to itself as self because it cannot name itself while its auto type is
    // being deduced. It descends through objects and arrays, so keys at any depth are found.
    auto collect = [&](const nlohmann::json& node, auto& self) -> void {
        if (node.is_object() && node.value("type", "") == "LocalizedText") keys.insert(node.at("key").get<std::string>());
        if (node.is_structured())
            for (const auto& child : node) self(child, self);
    };
    const fs::path assets = testsupport::PackagedAssets();
    for (const fs::path& folder : {assets / "Panels", assets / "Scenes"})
        for (const auto& file : fs::directory_iterator(folder))
            if (file.path().extension() == ".json") collect(nlohmann::json::parse(std::ifstream(file.path())), collect);
    // Keeps the test from passing on nothing: two keys are seeded above, so at least nine more
    // must come from the files.
    ASSERT_GT(keys.size(), 10u);

    auto* service = BrenmoorGames::Localization::Globra::MainService();
    for (const auto& locale : BrenmoorGames::Localization::Globra::ActiveLocales()) {
        ASSERT_TRUE(TextLocalization::SetCurrentLanguage(locale.Name()));
        for (const auto& key : keys) {
            std::string text;
            // Asks the service directly, since Translate answers a missing key with the key
            // itself.
            EXPECT_TRUE(service->TryGet(key, text)) << locale.code << ": " << key;
        }
    }
}

}  // namespace
