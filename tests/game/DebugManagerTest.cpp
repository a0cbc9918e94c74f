/*
 * Tests the tester controls of the game scene: which typed texts count as level numbers, who sees
 * the toggle, and how a typed number reaches the game manager. The parsing test needs no scene.
 * The scene tests set boot.tester before StartGame, so the flag is in place when the scene's
 * components start.
 */
#include "game/DebugManager.h"

#include <gtest/gtest.h>

#include "engine/render/RectTransform.h"
#include "game/GameSceneFixture.h"

namespace {

TEST(DebugManagerTest, AcceptsOnlyNonNegativeSixteenBitNumbers) {
    struct Case {
        const char* text;
        // An empty optional means the text is refused. 32767 is the largest signed 16-bit value,
        // so 32768 falls just outside; a leading space or a trailing letter refuses the whole text
        // instead of yielding the 4.
        std::optional<int> expected;
    } cases[] = {{"12", 12},         {"0", 0},         {"32767", 32767}, {"32768", std::nullopt},
                 {"-3", std::nullopt}, {"", std::nullopt}, {"4x", std::nullopt}, {" 4", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(game::DebugManager::ParseLevelNumber(c.text), c.expected) << c.text;
}

class DebugManagerSceneTest : public testsupport::GameSceneFixture {};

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
    // An accepted number empties the field, while the refused "abc" above stayed in it.
    debug->levelSelect->text = "6";
    debug->DebugLevelSelectorButton();
    EXPECT_EQ(debug->levelSelect->text, "");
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
        // Touches are scripted for frames still to come: down in the next one, up in the one
        // after. Step(3) plays both and leaves one more frame for the effect.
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
    // 3 lies within the four templates, so the index equals the typed number; the 6 in the test
    // above had to wrap.
    EXPECT_EQ(gm().levelID, 3);
}

TEST_F(DebugManagerSceneTest, PlayersDoNotSeeTheTesterControls) {
    StartGame();
    auto* debug = world().FindObjectOfType<game::DebugManager>(true);
    EXPECT_FALSE(debug->testerToggleButton->activeSelf());
}

}  // namespace
