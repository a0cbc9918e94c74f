/*
 * Checks the tester controls: choosing a level by number, the toggle button for the tester group,
 * and the debug panel opened by F12 or by a long press. A scene test sets the tester flag before
 * starting the game, or leaves it alone to play as an ordinary player, for whom the controls stay
 * hidden. The panel is shared by the whole process and counts as a pop-up while open, which is
 * what blocks the other debug keys.
 */
#include "game/ui/DebugManager.h"

#include <gtest/gtest.h>

#include "engine/render/RectTransform.h"
#include "game/GameSceneFixture.h"
#include "sdk/core/debugpanel/DebugPanel.h"

namespace {

TEST(DebugManagerTest, AcceptsOnlyNonNegativeSixteenBitNumbers) {
    struct Case {
        const char* text;
        // The limits are 0 and 32767, the largest signed 16-bit value. The text must be a number
        // throughout: a trailing letter or a leading space gives no value, not a partial 4.
        std::optional<int> expected;
    } cases[] = {{"12", 12},         {"0", 0},         {"32767", 32767}, {"32768", std::nullopt},
                 {"-3", std::nullopt}, {"", std::nullopt}, {"4x", std::nullopt}, {" 4", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(game::DebugManager::ParseLevelNumber(c.text), c.expected) << c.text;
}

class DebugManagerSceneTest : public testsupport::GameSceneFixture {
protected:
    // The panel is one for the process; each test starts and leaves it closed.
    DebugManagerSceneTest() { panel.SetOpen(false); }
    ~DebugManagerSceneTest() override { panel.SetOpen(false); }

    // A key down and, the frame after, up again.
    void Press(engine::Key key) {
        headless.PressNext(key);
        headless.Step(2);
    }

    // Initialised before the constructor's body uses it, although it is declared further down.
    BrenmoorGames::Toolkin::DebugPanel& panel = BrenmoorGames::Toolkin::DebugPanel::Instance();
};

TEST_F(DebugManagerSceneTest, TesterSeesTheToggleAndTheFieldJumpsToTheTypedLevel) {
    boot.tester = true;
    StartGame();
    auto* debug = world().FindObjectOfType<game::DebugManager>(true);
    ASSERT_NE(debug, nullptr);
    EXPECT_TRUE(debug->testerToggleButton->activeSelf());
    EXPECT_TRUE(debug->testerObjectGroup->activeSelf());
    debug->DevButtonToggle();
    EXPECT_FALSE(debug->testerObjectGroup->activeSelf());

    debug->levelSelect->text = "abc";
    debug->DebugLevelSelectorButton();
    EXPECT_EQ(debug->levelSelect->text, "abc");  // ignored, left for the tester to fix
    debug->levelSelect->text = "6";
    debug->DebugLevelSelectorButton();
    EXPECT_EQ(debug->levelSelect->text, "");
    // The typed number is kept whole in currentLevelId, while levelID wraps round: 6 becomes 2,
    // but 3 stays 3 in the touch test below.
    EXPECT_EQ(gm().currentLevelId, 6);
    EXPECT_EQ(gm().levelID, 2);  // 6 mod 4
}

TEST_F(DebugManagerSceneTest, TesterButtonsWorkByTouch) {
    boot.tester = true;
    StartGame();
    auto* debug = world().FindObjectOfType<game::DebugManager>(true);
    ASSERT_NE(debug, nullptr);
    auto tap = [&](engine::GameObject& target) {
        engine::Rect rect = engine::RectTransform::ScreenRect(target);
        engine::Vec2 at = rect.center();
        // The touch is scheduled from the coming frame: down there, up one frame later, and the
        // third step leaves a frame for the result.
        int frame = static_cast<int>(world().clock.frameCount()) + 1;
        headless.script().TouchDown(frame, 0, at);
        headless.script().TouchUp(frame + 1, 0, at);
        headless.Step(3);
    };
    tap(*debug->testerToggleButton.Get());
    EXPECT_FALSE(debug->testerObjectGroup->activeSelf());
    tap(*debug->testerToggleButton.Get());
    ASSERT_TRUE(debug->testerObjectGroup->activeSelf());
    debug->levelSelect->text = "3";
    tap(debug->levelSelectButton->gameObject());
    EXPECT_EQ(gm().currentLevelId, 3);
    EXPECT_EQ(gm().levelID, 3);
}

TEST_F(DebugManagerSceneTest, PlayersDoNotSeeTheTesterControls) {
    StartGame();
    auto* debug = world().FindObjectOfType<game::DebugManager>(true);
    EXPECT_FALSE(debug->testerToggleButton->activeSelf());
    Press(engine::Key::F12);
    EXPECT_FALSE(panel.IsOpen()) << "the debug panel is for testers";
}

TEST_F(DebugManagerSceneTest, F12OpensTheDebugPanelWhichBlocksTheDebugKeysAsAPopUpDoes) {
    boot.tester = true;
    StartGame();
    const int shown = gm().currentLevelId;
    Press(engine::Key::F12);
    ASSERT_TRUE(panel.IsOpen());
    // An open panel adds one to the counter that pop-ups use; both ways of closing it below have
    // to take that one off again.
    EXPECT_EQ(gm().isPopUpOpen, 1);
    Press(engine::Key::W);
    Press(engine::Key::N);
    EXPECT_EQ(gm().currentLevelId, shown) << "neither the level's nor the level flow's debug keys act";

    Press(engine::Key::F12);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(gm().isPopUpOpen, 0);
    Press(engine::Key::F12);
    panel.SetOpen(false);  // as the panel's own close button does
    // This close does not go through F12, so a frame is run for the counter to follow.
    headless.Step();
    EXPECT_EQ(gm().isPopUpOpen, 0);
    Press(engine::Key::N);
    EXPECT_EQ(gm().currentLevelId, shown + 1) << "the keys act again once it is closed";
}

TEST_F(DebugManagerSceneTest, HoldingTheTesterToggleOpensAndClosesThePanelWithoutTogglingTheGroup) {
    boot.tester = true;
    StartGame();
    auto* debug = world().FindObjectOfType<game::DebugManager>(true);
    const engine::Vec2 at = engine::RectTransform::ScreenRect(*debug->testerToggleButton.Get()).center();
    auto hold = [&](double seconds) {
        const int frame = static_cast<int>(world().clock.frameCount()) + 1;
        headless.script().TouchDown(frame, 0, at);
        // At 60 frames a second, 0.5 s is 30 frames and 1.2 s is 72; the two lengths lie either
        // side of the limit for a long press. The two extra steps reach the release frame and one
        // frame beyond it.
        headless.script().TouchUp(frame + static_cast<int>(seconds * 60), 0, at);
        headless.Step(static_cast<int>(seconds * 60) + 2);
    };
    hold(0.5);
    EXPECT_FALSE(panel.IsOpen()) << "a short press is the group's tap";
    EXPECT_FALSE(debug->testerObjectGroup->activeSelf());

    hold(1.2);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_FALSE(debug->testerObjectGroup->activeSelf()) << "the release of a hold is no tap";
    EXPECT_EQ(gm().isPopUpOpen, 1);
    hold(1.2);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(gm().isPopUpOpen, 0);
}

}  // namespace
