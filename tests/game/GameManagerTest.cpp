/*
 * Drives the game manager through starting, completing, restarting, skipping and debug stepping,
 * and compares its fields with what lands in the preferences. Two numbers run through the tests:
 * levelID, the index of a template in the level order, which wraps, and currentLevelId, the number
 * shown to the player, which can grow past the count. The fixture's order has four templates.
 * Preferences and level order have to be set before StartGame, because the first level is loaded
 * from them there.
 */
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/PlatformLog.h"
#include "game/EventManager.h"
#include "game/GameSceneFixture.h"

namespace {

using engine::Key;

class GameManagerTest : public testsupport::GameSceneFixture {
protected:
    // PressNext queues the key for a coming frame, so nothing happens until the world steps.
    void Press(Key key) {
        headless.PressNext(key);
        headless.Step(2);
    }
    // The handle is empty when no level could be loaded, and the placeholder lets a comparison
    // fail readably instead of dereferencing null.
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
    // Both numbers are stored before the scene starts, as if an earlier run had stopped on the
    // last of the four templates.
    headless.prefs().SetInt("LevelID", 4);
    headless.prefs().SetInt("CurrentLevelID", 4);
    StartGame();
    ASSERT_EQ(LevelOnScreen(), "Level4");
    level()->ComplateLevel();
    // From 4 of 4 the index wraps to 1, while the shown number goes from 4 to 5.
    EXPECT_EQ(gm().levelID, 1);
    EXPECT_EQ(gm().currentLevelId, 5);
    // The shown number is stored at once, the index only when the next template loads.
    EXPECT_EQ(Stored("CurrentLevelID"), 5);
    EXPECT_EQ(Stored("LevelID"), 4);
    EXPECT_TRUE(world().Find("WinPanel"));
    gm().NextLevelButtonClicked();
    headless.Step();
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
    // A sent event is marked by a key made of its parameter text, so the trailing space is part of
    // the key and must match exactly.
    EXPECT_TRUE(headless.prefs().HasKey("LevelID=1 LevelState=Restart "));

    gm().SkipButtonClicked();  // no gate in this scene: free
    headless.Step();
    EXPECT_EQ(LevelOnScreen(), "Level2");
    EXPECT_EQ(Stored("LevelID"), 2);
    EXPECT_EQ(Stored("CurrentLevelID"), 2);
    // The current level is already 2 here, but both events name level 1, the one that was skipped.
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
    // Three steps back from 3 go to 2, to 1, and then round to 4, the number of templates.
    Press(Key::B);
    Press(Key::B);
    Press(Key::B);  // from index 1 and shown number 1
    EXPECT_EQ(LevelOnScreen(), "Level4");
    EXPECT_EQ(gm().levelID, 4);
    EXPECT_EQ(gm().currentLevelId, 4);
}

TEST_F(GameManagerTest, DebugKeysDoNothingWhileAPopUpIsOpen) {
    StartGame();
    // A non-zero count blocks the keys; N would have moved the level and W would have opened the
    // win panel.
    gm().isPopUpOpen = 1;
    Press(Key::N);
    Press(Key::W);
    EXPECT_EQ(gm().levelID, 1);
    EXPECT_EQ(gm().currentLevelId, 1);
    EXPECT_FALSE(world().Find("WinPanel"));
    gm().isPopUpOpen = 0;
    Press(Key::W);
    EXPECT_TRUE(world().Find("WinPanel"));
}

TEST_F(GameManagerTest, DebugSelectorMapsShownNumbersOntoTemplates) {
    std::vector<std::string> fifty(50, "Level1");
    // The vector counts from 0 but SetOrder puts an extra entry in front, so position 19 becomes
    // level index 20.
    fifty[19] = "Level2";
    boot.SetOrder(fifty);
    StartGame();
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
        // The rows run in order on one game, so each expects the numbers left by the row before.
        // Completion moves the shown number to 2 but leaves the stored index at 1 until the next
        // button loads the template. The last row types 6, which gives index 2 with four
        // templates.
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
        // Checked before the world steps, so the commit must have happened inside the action
        // itself and not in a later frame.
        EXPECT_FALSE(headless.prefs().HasUnsavedChanges()) << c.action;
        EXPECT_EQ(Stored("CurrentLevelID"), c.shown) << c.action;
        EXPECT_EQ(Stored("LevelID"), c.index) << c.action;
        headless.Step();
    }
}

TEST_F(GameManagerTest, StoredIndexBeyondTheLevelOrderRestartsAtTemplateOneKeepingTheShownNumber) {
    headless.prefs().SetInt("LevelID", 9);
    headless.prefs().SetInt("CurrentLevelID", 23);
    // The capture has to exist before StartGame, since the warning is logged while the scene
    // starts.
    engine::PlatformLog::ScopedCapture log;
    StartGame();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "LevelID 9 is outside 1..4"));
    EXPECT_EQ(LevelOnScreen(), "Level1");
    EXPECT_EQ(LevelText(), "Level 23");
}

TEST_F(GameManagerTest, MissingTemplateIsReportedByNameAndLeavesNoLevel) {
    boot.SetOrder({"Level1", "NoSuchLevel"});
    StartGame();
    engine::PlatformLog::ScopedCapture log;
    gm().DebugNextLevelButton();
    headless.Step();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "\"NoSuchLevel\""));
    EXPECT_EQ(LevelOnScreen(), "<none>");
    // The index is stored even though its template could not be loaded.
    EXPECT_EQ(Stored("LevelID"), 2);
}

TEST_F(GameManagerTest, OnceOnlyLevelEventsAreMarkedOncePerParameterText) {
    StartGame();
    EXPECT_EQ(headless.prefs().GetString("LevelID=1 LevelState=Start "), "Send");
    // Opened after the first start, so a start event found in this log could only come from the
    // restart.
    engine::PlatformLog::ScopedCapture log;
    gm().RestartLevel();  // starts level 1 again: the start event is not sent twice
    headless.Step(2);
    EXPECT_FALSE(log.Contains("LevelState=Start"));
    EXPECT_TRUE(log.Contains("LevelState=Restart"));
}

}  // namespace
