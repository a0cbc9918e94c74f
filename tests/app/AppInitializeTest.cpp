/*
 * Checks how the boot component picks the level order from the remote data, falls back to the
 * packaged order when the chosen text is unusable, and carries the game from the loading scene
 * into the game scene. Boot() adds the component to a headless world on demand; the order tests
 * then overwrite its remoteData and call SetLevelOrderAndLevelCount again instead of booting anew.
 * The two full-boot tests load the "Loading" scene, which brings its own boot component, and step
 * frames until that scene is gone. The SDK singletons outlive a world, so the fixture resets them
 * after each test.
 */
#include "app/AppInitialize.h"

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/SceneLoadingManager.h"
#include "engine/platform/PlatformLog.h"
#include "game/level/GameManager.h"
#include "game/localization/ScopedDeviceLocale.h"
#include "sdk/core/foundation/StartupHooks.h"
#include "sdk/core/lifecycle/SdkSingletons.h"
#include "sdk/localization/Globra.h"
#include "support/HeadlessWorld.h"

namespace {

// Every entry carries the same id, so the id of a chosen level tells which list it came from.
// Entry 0 is not counted as playable: 31 entries give a count of 30. Starting from an explicit
// array makes zero entries come out as "[]" and not as "null".
std::string OrderOf(int entries, const std::string& id = "Level2") {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < entries; ++i) list.push_back({{"order", std::to_string(i)}, {"Id", id}});
    return list.dump();
}

class AppInitializeTest : public ::testing::Test {
protected:
    /// The packaged "LevelOrder" as the game must read it.
    game::LevelOrder Packaged(const char* name = "LevelOrder") {
        // Both value() calls throw when the resource is missing or does not parse, so a broken
        // packaged order fails the test instead of comparing empty lists.
        return game::LevelOrder::Parse(headless.resources().LoadText(name).value()).value();
    }
    AppInitializeTest() { app::RegisterGameScenes(headless.world()); }
    // A boot starts the SDK's modules on this world; they go with it, as at the end of a run.
    ~AppInitializeTest() override { testsupport::SdkSingletons::Reset(); }
    // Creates the component on the first call and returns the same one afterwards. What creation
    // reads, such as the device locale, must be set up before that call.
    app::AppInitialize& Boot() {
        if (!boot) boot = &headless.world().CreateGameObject("AppInitialize").AddComponent<app::AppInitialize>();
        return *boot;
    }
    // Still alive while the destructor's body resets the SDK singletons, as members are destroyed
    // after it.
    testsupport::HeadlessWorld headless;
    app::AppInitialize* boot = nullptr;
};

// No frame is stepped here, so all these values must be in place as soon as the component is
// created. The first playable level sits at index 1.
TEST_F(AppInitializeTest, CreationReadsThePackagedOrdersAndRemoteData) {
    auto& b = Boot();
    EXPECT_EQ(b.levelCountInThisBuild, Packaged().PlayableCount());
    EXPECT_EQ(b.levelOrder.levels.at(1).Id, Packaged().levels.at(1).Id);
    EXPECT_EQ(b.orderedLevelOrder.levels.size(), Packaged("OrderedLevelOrder").levels.size());
    EXPECT_EQ(b.remoteData.androidRateUsPopUpLevel, 3);
    EXPECT_TRUE(b.remoteData.bannerAdsAvailable);
    EXPECT_EQ(b.remoteData.levelOrder3, headless.resources().LoadText("LevelOrder3").value());
}

TEST_F(AppInitializeTest, ChoosesTheLevelOrderByIdWithTheFirstOrderAsFallback) {
    struct Case {
        int levelOrderId;
        bool useOrdered;
        int expectedCount;
        const char* expectedFirst;
    } cases[] = {
        {3, false, 30, "Level2"},  // the remote LevelOrder3 below
        {7, false, 4, "Level4"},   // unknown ids play levelOrder
        {-1, false, 4, "Level4"},
        {0, false, 4, "Level4"},
        {3, true, 2, "Level5"},    // the ordered order wins over the id
    };
    auto& b = Boot();
    for (const auto& c : cases) {
        // Length and id differ per list, so the result shows which one was read: 5 entries of
        // Level4 count 4, 31 of Level2 count 30, 3 of Level5 count 2. One boot serves all the
        // cases, so each case sets every input again.
        b.remoteData.levelOrder = OrderOf(5, "Level4");
        b.remoteData.levelOrder3 = OrderOf(31);
        b.remoteData.orderedLevelOrder = OrderOf(3, "Level5");
        b.remoteData.levelOrderId = c.levelOrderId;
        b.useOrderedLevelOrder = c.useOrdered;
        b.SetLevelOrderAndLevelCount();
        EXPECT_EQ(b.levelCountInThisBuild, c.expectedCount) << c.levelOrderId;
        EXPECT_EQ(b.levelOrder.levels.at(1).Id, c.expectedFirst) << c.levelOrderId;
    }
}

TEST_F(AppInitializeTest, EveryUnusableRemoteOrderIsReportedAndThePackagedOrderIsPlayed) {
    struct Order {
        int levelOrderId;
        bool useOrdered;
        // The remote text this row spoils; `name` is how the error message refers to it.
        std::string app::RemoteData::*text;
        const char* name;
    } orders[] = {
        {0, false, &app::RemoteData::levelOrder, "LevelOrder"},
        {2, false, &app::RemoteData::levelOrder2, "LevelOrder2"},
        {0, true, &app::RemoteData::orderedLevelOrder, "OrderedLevelOrder"},
    };
    // A one-entry list has no playable level: it is as unusable as a text that is no list.
    const std::string bad[] = {"{not json", "{\"a\":1}", "[{\"order\": \"0\", \"Id\": 4}]", OrderOf(1), OrderOf(0)};
    auto& b = Boot();
    for (const auto& order : orders)
        for (const std::string& text : bad) {
            engine::PlatformLog::ScopedCapture log;
            // Starts each round from the packaged data, so the text under test is the one bad
            // input and nothing stays from the round before.
            b.remoteData = app::RemoteData::Packaged(headless.resources());
            b.remoteData.levelOrderId = order.levelOrderId;
            b.useOrderedLevelOrder = order.useOrdered;
            b.remoteData.*order.text = text;
            b.SetLevelOrderAndLevelCount();
            EXPECT_TRUE(log.Contains(engine::LogSeverity::Error,
                                     std::string("level order \"") + order.name + "\" is unusable"))
                << order.name << " " << text;
            // The fallback is the packaged "LevelOrder" for all three rows, also when the unusable
            // text was LevelOrder2 or the ordered one.
            EXPECT_EQ(b.levelCountInThisBuild, Packaged().PlayableCount()) << order.name << " " << text;
            EXPECT_EQ(b.levelOrder.levels.at(1).Id, Packaged().levels.at(1).Id) << order.name << " " << text;
        }
}

TEST_F(AppInitializeTest, ABadLabelOrAnUnknownMemberDoesNotRejectTheOrder) {
    auto& b = Boot();
    engine::PlatformLog::ScopedCapture log;
    b.remoteData.levelOrderId = 0;
    // Entry 0 has a number and entry 2 a null where a text label is expected; entry 1 has a proper
    // label and a member the parser doesn't know. All three entries stay, hence the count of 2.
    b.remoteData.levelOrder = R"([{"order": 0, "Id": "Level1"}, {"order": "1", "Id": "Level4", "note": "new"},
                                  {"order": null, "Id": "Level2"}])";
    b.SetLevelOrderAndLevelCount();
    EXPECT_EQ(b.levelCountInThisBuild, 2);
    EXPECT_EQ(b.levelOrder.levels.at(1).Id, "Level4");
    EXPECT_EQ(b.levelOrder.levels.at(2).Id, "Level2");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "levels[0].order"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "levels[2].order"));
    // An unknown member is passed over silently, so a newer remote order does not fill the log.
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Warning, "note"));
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "unusable"));
}

TEST_F(AppInitializeTest, RemoteDataDumpIsWrittenOnlyWhenDevelopmentLinesAreShown) {
    auto& b = Boot();
    {
        // Nothing has touched the flag yet, so this half also pins that the development lines are
        // hidden by default.
        engine::PlatformLog::ScopedCapture log;
        b.WriteRemoteData();
        EXPECT_TRUE(log.entries().empty());
    }
    b.hideAppInitializeDebugMessages = false;
    b.remoteData.levelOrder = "[remote]";
    b.remoteData.bannerAdsAvailable = false;
    engine::PlatformLog::ScopedCapture log;
    b.WriteRemoteData();
    auto entries = log.entries();
    // Stops the test here if the count is off, as the checks below index up to entry 22.
    ASSERT_EQ(entries.size(), 23u);
    EXPECT_EQ(entries[0].text, "<color=red>GENERAL DATA</color>");
    EXPECT_EQ(entries[1].text,
              "<color=yellow>Level Count In This Build: " + std::to_string(Packaged().PlayableCount()) + "</color>");
    EXPECT_EQ(entries[3].text, "Level Order:[remote]");
    EXPECT_EQ(entries[10].text, "<color=yellow>Banner ADS Available: False</color>");
    EXPECT_EQ(entries[11].text, "<color=yellow>Interstitial ADS Available: True</color>");
    EXPECT_EQ(entries[22].text, "<color=yellow>IOS Cross Promotion enabled: True</color>");
}

TEST_F(AppInitializeTest, BootOpensTheGameSceneAndLeavesOnlyTheBootSingletonBehind) {
    auto& world = headless.world();
    ASSERT_NE(world.LoadScene("Loading"), nullptr);
    auto* loading = world.FindObjectOfType<app::SceneLoadingManager>();
    ASSERT_NE(loading, nullptr);
    // Held as a Ref because the bar goes away with the loading scene: Get() then answers null, and
    // lastFill keeps the last value seen while it existed.
    engine::Ref<engine::Image> bar = loading->loadingBar.Get();
    float lastFill = 0;
    bool rose = true;
    // The limit of 300 frames, 5 s of play, turns a stuck boot into a failed check below instead
    // of an endless loop.
    for (int frame = 0; frame < 300 && world.GetSceneByName("Loading"); ++frame) {
        headless.Step();
        if (auto* image = bar.Get()) {
            rose = rose && image->fillAmount >= lastFill;
            lastFill = image->fillAmount;
        }
    }
    EXPECT_TRUE(rose);
    EXPECT_FLOAT_EQ(lastFill, 1.0f);
    EXPECT_EQ(world.GetSceneByName("Loading"), nullptr);
    ASSERT_NE(world.GetSceneByName("Game"), nullptr);
    EXPECT_EQ(world.GetActiveScene(), world.GetSceneByName("Game"));
    // The boot object was created by the loading scene but must survive its unloading, since the
    // game scene reads the level order from it.
    ASSERT_TRUE(app::AppInitialize::IsActive());
    headless.Step(2);
    auto& gm = game::GameManager::Instance();
    ASSERT_TRUE(gm.level);
    EXPECT_EQ(gm.level->name, Packaged().levels.at(1).Id);
    EXPECT_EQ(gm.appInitialize, &app::AppInitialize::Instance());
}

TEST_F(AppInitializeTest, RemoteLevelOrderThatIsNotJsonBootsIntoThePackagedOrderWithItsFullCount) {
    auto& world = headless.world();
    ASSERT_NE(world.LoadScene("Loading"), nullptr);
    ASSERT_TRUE(app::AppInitialize::IsActive());
    auto& b = app::AppInitialize::Instance();
    // What the remote settings leave in the asset before the boot chain reads it.
    b.remoteData.levelOrder = "<html>502 Bad Gateway</html>";
    // The level count checked below is one of the development lines, which are hidden unless this
    // is cleared.
    b.hideAppInitializeDebugMessages = false;
    engine::PlatformLog::ScopedCapture log;
    for (int frame = 0; frame < 300 && world.GetSceneByName("Loading"); ++frame) headless.Step();
    ASSERT_NE(world.GetSceneByName("Game"), nullptr);
    headless.Step(2);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "level order \"LevelOrder\" is unusable"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info,
                             "Level Count In This Build: " + std::to_string(Packaged().PlayableCount())));
    EXPECT_EQ(b.LevelCountInThisBuild(), Packaged().PlayableCount());
    auto& gm = game::GameManager::Instance();
    ASSERT_TRUE(gm.level);
    EXPECT_EQ(gm.level->name, Packaged().levels.at(1).Id);
    // The last packaged template is reachable: the debug next key wraps after the full count.
    gm.DebugLevelSelectorButtonClicked(Packaged().PlayableCount());
    headless.Step();
    ASSERT_TRUE(gm.level);
    // Index 0 is not playable, so the level numbered with the full count is the last entry of the
    // list.
    EXPECT_EQ(gm.level->name, Packaged().levels.back().Id);
}

TEST_F(AppInitializeTest, ASecondBootSingletonDestroysItsOwnObject) {
    auto& first = Boot();
    auto& second = headless.world().CreateGameObject("Another").AddComponent<app::AppInitialize>();
    // A Ref turns null once its object is destroyed, so it can still be tested after the step in
    // which the second object goes.
    engine::Ref<engine::GameObject> secondObject = &second.gameObject();
    headless.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(&app::AppInitialize::Instance(), &first);
}

}  // namespace

namespace {

TEST_F(AppInitializeTest, FirstStartOnADeviceWithoutALanguageStoresEnglishAsThePlayersLanguage) {
    BrenmoorGames::Toolkin::StartupHooks::BeginLaunch();  // a localization service of this launch
    testsupport::ScopedDeviceLocale device(nullptr);
    Boot();
    // The preference holds the language's name, while the service reports the language code.
    EXPECT_EQ(headless.prefs().GetString("Lingo Language"), "English");
    EXPECT_EQ(BrenmoorGames::Localization::Globra::ActiveLanguageCode(), "en");
}

}  // namespace
