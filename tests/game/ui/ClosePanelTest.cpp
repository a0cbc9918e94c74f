/*
 * Opens pop-up panels in a running game and follows the counter of open pop-ups. The counter rises
 * when a panel starts and falls when its close animation ends, not when the button is pressed;
 * while it is raised, debug keys stay blocked. Time is advanced relative to the animator's own
 * position, so the tests do not depend on a fixed length of the animation.
 */
#include "game/ui/ClosePanel.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformLog.h"
#include "game/PanelFixture.h"
#include "game/ui/UIManager.h"

namespace {

class ClosePanelTest : public testsupport::PanelFixture {
protected:
    /// Runs the close animation that is playing up to just before its end, then past it.
    void RunCloseAnimation(engine::Animator& animator, bool toTheEnd) {
        ASSERT_TRUE(animator.current());
        // Worked out afresh on each call: after a stop 0.05 s short of the end, the next call
        // finds about 0.05 s left and advances 0.1 s, just past it.
        float left = animator.current()->Duration() - animator.time();
        headless.Advance(toTheEnd ? left + 0.05 : left - 0.05);
    }
};

TEST_F(ClosePanelTest, CounterRisesAtStartAndFallsOnlyWhenTheCloseAnimationEnds) {
    StartGame();
    engine::PlatformLog::ScopedCapture log;
    game::UIManager::Instance().ShowNoInternetPanel();
    EXPECT_EQ(popUps(), 0) << "counted from the panel's start, not its creation";
    headless.Step();
    EXPECT_EQ(popUps(), 1);
    EXPECT_TRUE(log.Contains("<color=yellow>Pop Up Opened</color>"));

    auto* panel = Panel("NoInternetPanel");
    ASSERT_TRUE(panel);
    auto& closer = Closer(*panel);
    Tap(ButtonAt(*panel, "Window/CloseButton"));
    EXPECT_TRUE(closer.isClosing);
    EXPECT_EQ(closer.animator->current()->name, "close");

    RunCloseAnimation(*closer.animator.Get(), false);
    EXPECT_EQ(popUps(), 1);
    EXPECT_TRUE(Panel("NoInternetPanel"));
    RunCloseAnimation(*closer.animator.Get(), true);
    EXPECT_EQ(popUps(), 0);
    EXPECT_FALSE(Panel("NoInternetPanel"));
    EXPECT_TRUE(log.Contains("<color=yellow>Pop Up Closed</color>"));
}

TEST_F(ClosePanelTest, PanelWithoutAnimatorNeverClosesAndKeepsTheCounterRaised) {
    StartGame();
    // With no animator there is no close animation to end, so pressing the button neither removes
    // the panel nor lowers the counter.
    auto* panel = world().Instantiate(nlohmann::json::parse(R"({
        "name": "Bare", "layer": "UI",
        "components": [{"type": "Canvas", "sortingOrder": 10}, {"type": "ClosePanel", "panel": "", "closeButton": "Ok"}],
        "children": [{"name": "Ok", "layer": "UI", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 160]}, {"type": "Image"}, {"type": "Button"}]}]})"));
    headless.Step();
    Tap(ButtonAt(*panel, "Ok"));
    Tap(ButtonAt(*panel, "Ok"));
    headless.Advance(3);
    EXPECT_FALSE(Closer(*panel).isClosing);
    EXPECT_TRUE(Panel("Bare"));
    EXPECT_EQ(popUps(), 1);
    headless.PressNext(engine::Key::N);
    headless.Step();
    EXPECT_EQ(gm().levelID, 1) << "debug keys stay blocked";
}

TEST_F(ClosePanelTest, TwoQuickPressesRunTheListenersTwiceAndTheCounterFallsOnce) {
    StartGame();
    level()->FailLevel();
    headless.Step();
    auto* panel = Panel("FailPanel");
    ASSERT_TRUE(panel);
    ASSERT_EQ(popUps(), 1);

    // Capturing starts only now, so a level created by StartGame is not counted among the loads.
    engine::PlatformLog::ScopedCapture log;
    auto& restart = ButtonAt(*panel, "Window/RestartButton");
    Tap(restart);
    Tap(restart);  // the panel is still there, closing
    int loads = 0;
    for (const auto& entry : log.entries()) loads += entry.text == "<color=yellow>New Level Created</color>";
    EXPECT_EQ(loads, 2);

    RunCloseAnimation(*Closer(*panel).animator.Get(), true);
    EXPECT_FALSE(Panel("FailPanel"));
    EXPECT_EQ(popUps(), 0);
}

}  // namespace
