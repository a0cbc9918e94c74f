/*
 * Checks how the game moves between levels and what it stores on the way. Two numbers are followed
 * throughout: levelID, the position in the level order, which wraps at its end, and
 * currentLevelId, the number shown to the player, which keeps counting when a level is completed.
 * Most tests set up prefs or a level order, start the game, act through buttons, debug keys or
 * direct calls, and compare the loaded template with both stored numbers. Later tests break the
 * level order and check that stored progress survives it.
 */
#include "game/level/GameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PlatformLog.h"
#include "game/hooks/EventManager.h"
#include "game/GameSceneFixture.h"

namespace {

using engine::Key;

class GameManagerTest : public testsupport::GameSceneFixture {
protected:
    void Press(Key key) {
        headless.PressNext(key);
        headless.Step(2);
    }
    std::string LevelOnScreen() { return gm().level.Get() ? gm().level->name : "<none>"; }
};

TEST_F(GameManagerTest, FirstStartLoadsTemplateOneUnderShownNumberOne) {
    StartGame();
    EXPECT_EQ(LevelOnScreen(), "Level1");
    EXPECT_EQ(LevelText(), "Level 1");
    EXPECT_EQ(Stored("LevelID"), 1);
    EXPECT_EQ(gm().level->transform().parent(), &gm().transform());
}

TEST_F(GameManagerTest, CompletingTheLastEntryWrapsTheTemplateButNotTheShownNumber) {
    // Progress has to be in the prefs before the game starts, since starting is what reads it.
    headless.prefs().SetInt("LevelID", 4);
    headless.prefs().SetInt("CurrentLevelID", 4);
    StartGame();
    ASSERT_EQ(LevelOnScreen(), "Level4");
    level()->ComplateLevel();
    // The order has four entries, so completing the fourth takes the index back to 1 while the
    // shown number goes on to 5.
    EXPECT_EQ(gm().levelID, 1);
    EXPECT_EQ(gm().currentLevelId, 5);
    // The shown number is stored at once, the index only when the next template loads.
    EXPECT_EQ(Stored("CurrentLevelID"), 5);
    EXPECT_EQ(Stored("LevelID"), 4);
    EXPECT_TRUE(world().Find("WinPanel"));
    gm().NextLevelButtonClicked();
    headless.Step();
    // Loading the next template is what brings the stored index into line with the one in memory.
    EXPECT_EQ(LevelOnScreen(), "Level1");
    EXPECT_EQ(Stored("LevelID"), 1);
    EXPECT_EQ(LevelText(), "Level 5");
}

TEST_F(GameManagerTest, RestartKeepsBothNumbersAndSkipAdvancesBothReportingSkipAndCompletion) {
    StartGame();
    gm().RestartLevel();
    headless.Step();
    EXPECT_EQ(LevelOnScreen(), "Level1");
    EXPECT_EQ(gm().levelID, 1);
    EXPECT_EQ(gm().currentLevelId, 1);
    EXPECT_TRUE(headless.prefs().HasKey("LevelID=1 LevelState=Restart "));

    gm().SkipButtonClicked();  // no gate in this scene: free
    headless.Step();
    EXPECT_EQ(LevelOnScreen(), "Level2");
    EXPECT_EQ(Stored("LevelID"), 2);
    EXPECT_EQ(Stored("CurrentLevelID"), 2);
    EXPECT_TRUE(headless.prefs().HasKey("LevelID=1 LevelState=Skip "));
    EXPECT_TRUE(headless.prefs().HasKey("LevelID=1 LevelState=Complete "));
}

TEST_F(GameManagerTest, DebugKeysStepThroughLevelsAndPreviousWrapsBothNumbersToTheCount) {
    StartGame();
    Press(Key::N);
    Press(Key::N);
    EXPECT_EQ(LevelOnScreen(), "Level3");
    EXPECT_EQ(Stored("LevelID"), 3);
    EXPECT_EQ(Stored("CurrentLevelID"), 3);
    // From level 3, the first two presses lead to 2 and 1. The third wraps both numbers to the
    // level count of 4, so here the shown number does not simply count down.
    Press(Key::B);
    Press(Key::B);
    Press(Key::B);  // from index 1 and shown number 1
    EXPECT_EQ(LevelOnScreen(), "Level4");
    EXPECT_EQ(gm().levelID, 4);
    EXPECT_EQ(gm().currentLevelId, 4);
}

TEST_F(GameManagerTest, DebugKeysDoNothingWhileAPopUpIsOpen) {
    StartGame();
    gm().isPopUpOpen = 1;
    Press(Key::N);
    Press(Key::W);
    EXPECT_EQ(gm().levelID, 1);
    EXPECT_EQ(gm().currentLevelId, 1);
    EXPECT_FALSE(world().Find("WinPanel"));
    gm().isPopUpOpen = 0;
    // The same key now opens the win panel, which proves that the pop-up, and not a dead key, held
    // it back before.
    Press(Key::W);
    EXPECT_TRUE(world().Find("WinPanel"));
}

TEST_F(GameManagerTest, DebugSelectorMapsShownNumbersOntoTemplates) {
    std::vector<std::string> fifty(50, "Level1");
    // Element 19 is the twentieth entry, so index 20 loads a different template from its
    // neighbours.
    fifty[19] = "Level2";
    boot.SetOrder(fifty);
    StartGame();
    // The index is the remainder of the typed number divided by the 50 entries, with a remainder
    // of 0 turned into 1. So 120 gives 20, 100 and 0 give 1, and 7 stays 7. The shown number is
    // stored exactly as typed.
    struct Case {
        int typed, shown, index;
    } cases[] = {{120, 120, 20}, {100, 100, 1}, {0, 0, 1}, {7, 7, 7}};
    for (const auto& c : cases) {
        gm().DebugLevelSelectorButtonClicked(c.typed);
        headless.Step();
        EXPECT_EQ(Stored("CurrentLevelID"), c.shown) << c.typed;
        EXPECT_EQ(Stored("LevelID"), c.index) << c.typed;
        EXPECT_EQ(gm().levelID, c.index) << c.typed;
    }
}

TEST_F(GameManagerTest, EveryChangeOfProgressIsCommittedAtOnce) {
    StartGame();
    struct Case {
        const char* action;
        std::function<void()> act;
        // The rows build on each other and have to stay in this order. Completion stores shown
        // number 2 but leaves the index at 1 until the next button loads the template. The
        // selector's 6 becomes index 2, the remainder of 6 divided by 4 entries.
        int shown, index;
    } cases[] = {
        {"completion", [&] { level()->ComplateLevel(); }, 2, 1},
        {"next button", [&] { gm().NextLevelButtonClicked(); }, 2, 2},
        {"skip", [&] { gm().SkipLevel(); }, 3, 3},
        {"debug next", [&] { gm().DebugNextLevelButton(); }, 4, 4},
        {"debug previous", [&] { gm().DebugPreviousLevelButton(); }, 3, 3},
        {"level selector", [&] { gm().DebugLevelSelectorButtonClicked(6); }, 6, 2},
    };
    for (const auto& c : cases) {
        c.act();
        // Checked before the next frame runs, so a save put off until later would be caught.
        EXPECT_FALSE(headless.prefs().HasUnsavedChanges()) << c.action;
        EXPECT_EQ(Stored("CurrentLevelID"), c.shown) << c.action;
        EXPECT_EQ(Stored("LevelID"), c.index) << c.action;
        headless.Step();
    }
}

TEST_F(GameManagerTest, StoredIndexBeyondTheLevelOrderRestartsAtTemplateOneKeepingTheShownNumber) {
    headless.prefs().SetInt("LevelID", 9);
    headless.prefs().SetInt("CurrentLevelID", 23);
    engine::PlatformLog::ScopedCapture log;
    StartGame();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "LevelID 9 is outside 1..4"));
    EXPECT_EQ(LevelOnScreen(), "Level1");
    EXPECT_EQ(LevelText(), "Level 23");
    // Moving on from the stand-in is progress in the order in use.
    level()->ComplateLevel();
    gm().NextLevelButtonClicked();
    headless.Step();
    EXPECT_EQ(LevelOnScreen(), "Level2");
    EXPECT_EQ(Stored("LevelID"), 2);
    EXPECT_EQ(Stored("CurrentLevelID"), 24);
}

TEST_F(GameManagerTest, MissingTemplateIsReportedByNameAndLeavesNoLevel) {
    boot.SetOrder({"Level1", "NoSuchLevel"});
    StartGame();
    engine::PlatformLog::ScopedCapture log;
    gm().DebugNextLevelButton();
    headless.Step();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "\"NoSuchLevel\""));
    EXPECT_EQ(LevelOnScreen(), "<none>");
    EXPECT_EQ(Stored("LevelID"), 1);  // the last index that loaded
    // The shown number moves on although the load failed, because the debug step counts as
    // completing level 1. Only the index waits for a template that really loads.
    EXPECT_EQ(Stored("CurrentLevelID"), 2);
    EXPECT_FALSE(headless.prefs().HasUnsavedChanges());
}

// A level order that is broken, shorter or names a missing template must not cost the
// stored progress: once the asset is mended the player resumes where they were.
struct UnloadableIndexCase {
    // Also used as the test name, so it has to be a valid identifier fragment.
    const char* name;
    std::vector<std::string> order;  // empty: a level order without a single entry
    int storedIndex;
    const char* onScreen;
};
void PrintTo(const UnloadableIndexCase& c, std::ostream* os) { *os << c.name; }

class GameManagerUnloadableIndexTest : public GameManagerTest,
                                       public ::testing::WithParamInterface<UnloadableIndexCase> {};

TEST_P(GameManagerUnloadableIndexTest, KeepsTheStoredIndexThroughStartAndRestart) {
    const auto& c = GetParam();
    // The empty case clears the list directly instead of passing an empty order to SetOrder.
    if (c.order.empty()) boot.order.levels.clear();
    else boot.SetOrder(c.order);
    headless.prefs().SetInt("LevelID", c.storedIndex);
    headless.prefs().SetInt("CurrentLevelID", 23);
    StartGame();
    EXPECT_EQ(LevelOnScreen(), c.onScreen);
    EXPECT_EQ(Stored("LevelID"), c.storedIndex);
    // A restart loads once more, which is a second chance to overwrite the stored index. In the
    // shorter order Level1 is on screen by now, yet the stored 9 must stay.
    gm().RestartLevel();
    headless.Step();
    EXPECT_EQ(Stored("LevelID"), c.storedIndex);
    EXPECT_EQ(Stored("CurrentLevelID"), 23);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, GameManagerUnloadableIndexTest,
    ::testing::Values(UnloadableIndexCase{"Empty", {}, 7, "<none>"},
                      UnloadableIndexCase{"Shorter", {"Level1", "Level2"}, 9, "Level1"},
                      UnloadableIndexCase{"MissingTemplate", {"Level1", "NoSuchLevel", "Level3"}, 2, "<none>"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameManagerTest, OnceOnlyLevelEventsAreMarkedOncePerParameterText) {
    StartGame();
    EXPECT_EQ(headless.prefs().GetString("LevelID=1 LevelState=Start "), "Send");
    // Opened after the first start, so the log of that start cannot be mistaken for a second one.
    engine::PlatformLog::ScopedCapture log;
    gm().RestartLevel();  // starts level 1 again: the start event is not sent twice
    headless.Step(2);
    EXPECT_FALSE(log.Contains("LevelState=Start"));
    // Finding the restart shows that sent events do reach this log, which gives the missing start
    // its meaning.
    EXPECT_TRUE(log.Contains("LevelState=Restart"));
}

}  // namespace
