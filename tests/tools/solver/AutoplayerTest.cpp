#include "tools/solver/Autoplayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstdio>
#include <sstream>

#include "game/GameComponents.h"
#include "game/level/GameManager.h"
#include "game/rope/Rope.h"
#include "game/ui/UIManager.h"
#include "support/HeadlessWorld.h"
#include "tools/levels/TemplateBoot.h"

namespace {

class AutoplayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game::RegisterGameComponents(); }

    /// The game scene with a level order of `id` alone.
    void StartGame(const std::string& id) {
        headless.world().CreateGameObject("Boot").AddComponent<tools::TemplateBoot>(id);
        auto text = headless.resources().LoadText("Scenes/Game");
        ASSERT_TRUE(text);
        headless.world().Instantiate(nlohmann::json::parse(*text));
    }

    testsupport::HeadlessWorld headless;
};

TEST_F(AutoplayerTest, BringsEveryItemHomeAroundTheObstacleThroughTheJoystick) {
    StartGame("Level3");  // two items behind one box
    tools::Autoplayer player(headless.world(), {.levelTimeLimit = 60, .appearTimeLimit = 1});
    tools::LevelResult r = player.PlayLevel();
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.templateId, "Level3");
    EXPECT_EQ(r.shownNumber, 1);
    EXPECT_EQ(r.stats.pickUps, 2);
    EXPECT_GE(r.stats.maxWrapPoints, 1);  // the rope went round the box
    EXPECT_LT(r.gameSeconds, 60);
    EXPECT_EQ(headless.prefs().GetInt("CurrentLevelID", 0), 2);
    EXPECT_TRUE(r.nextLevelShown);  // the win panel's button was tapped
    EXPECT_TRUE(player.PlayLevel().completed);
}

TEST_F(AutoplayerTest, LearnsAShortRopeFromItsSnapBackAndTakesARouteWithFewerTurns) {
    // Five rope points: the shortest route to the first item wraps too often, and the
    // warning colours show from the start, so only the snap-back tells how short the rope is.
    constexpr int kLimit = 5;
    StartGame("Level60");  // its shortest routes take seven rope points
    headless.Step(2);
    auto* rope = headless.world().FindObjectOfType<game::Rope>();
    ASSERT_TRUE(rope);
    rope->maxLineSize = kLimit;
    tools::Autoplayer player(headless.world(), {.levelTimeLimit = 120, .appearTimeLimit = 1});
    tools::LevelResult r = player.PlayLevel();
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.stats.pickUps, 3);  // no lift taken for a pick-up off the items
    EXPECT_GE(r.stats.snapBacks, 1);
    EXPECT_LE(r.stats.maxRopePoints, kLimit);
}

TEST_F(AutoplayerTest, OnLevelTwoTheTripHomeIsSeenBeforeTheWinPanel) {
    StartGame("Level2");
    tools::Autoplayer player(headless.world(), {.levelTimeLimit = 60, .appearTimeLimit = 1, .pressNext = false});
    std::ostringstream trace;
    player.SetTrace(&trace);
    ASSERT_TRUE(player.PlayLevel().completed);
    // What the trace prints, read back: the win panel after the lift, and the trip home in it.
    const std::string text = trace.str();
    const auto at = text.find("win panel ");
    ASSERT_NE(at, std::string::npos) << text;
    double panel = 0, trip = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at, "win panel %lf s after the last lift; the trip home took %lf", &panel, &trip), 2);
    EXPECT_GE(trip, 0.5);
    EXPECT_LE(trip, 1.5);
    // The item is handed over 0.2 s after it arrives, which completes the level; the bot sees
    // the arrival in the frame after it.
    EXPECT_NEAR(panel - trip, 0.2, 2.0 / 60);
}

TEST_F(AutoplayerTest, OnlyTheWinPanelsButtonBringsTheNextLevel) {
    StartGame("Level1");
    headless.Step(1);
    auto* ui = headless.world().FindObjectOfType<game::UIManager>();
    ASSERT_TRUE(ui);
    ui->winPanelTemplate = "Panels/NoSuchPanel";  // completion shows nothing to tap
    std::ostringstream out;
    EXPECT_EQ(tools::RunAutoplay(headless.world(), 2, out, {.levelTimeLimit = 60, .appearTimeLimit = 2}), 1);
    EXPECT_NE(out.str().find("completed, but the next button brought no level"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("0 of 2 levels completed"), std::string::npos) << out.str();
}

TEST_F(AutoplayerTest, AutoplayStopsWithExitCodeOneWhenALevelIsNotCompleted) {
    StartGame("Level3");
    std::ostringstream out;
    // Too little time for two trips.
    EXPECT_EQ(tools::RunAutoplay(headless.world(), 2, out, {.levelTimeLimit = 1, .appearTimeLimit = 1}), 1);
    EXPECT_NE(out.str().find("Level 1     Level3"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("NOT COMPLETED"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("0 of 2 levels completed"), std::string::npos) << out.str();
}

}  // namespace
