/*
 * Fails a running level, taps the buttons of the panel that appears, and checks which level is
 * loaded afterwards and whether the panel has begun to close. One test adds a gate that refuses
 * payment, while the others run without it, so there the skip goes through.
 */
#include "game/level/FailManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/hooks/ILevelFlowGate.h"
#include "game/PanelFixture.h"

namespace {

/// A monetization gate that refuses every paid action, noting whether the fail panel had
/// begun closing when it was asked.
class RefusingGate : public engine::Component, public game::ILevelFlowGate {
public:
    engine::Ref<game::ClosePanel> watched;
    std::vector<bool> closingWhenAsked;

    bool isInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    // The action is dropped without being run, which is what a refusal means here. The panel
    // closes in the end either way, so only a note taken at this moment shows that the gate was
    // asked first.
    void Pay(std::function<void()>) override {
        closingWhenAsked.push_back(watched.Get() && watched->isClosing);
    }
    void CheckRateUs() override {}
    engine::Routine TryShowBanner() override { co_return; }
};

class FailManagerTest : public testsupport::PanelFixture {
protected:
    engine::GameObject& FailedLevelPanel() {
        level()->FailLevel();
        headless.Step();
        auto* panel = Panel("FailPanel");
        // The function returns a reference, so a fatal ASSERT, which returns without a value,
        // cannot be used here.
        EXPECT_TRUE(panel);
        return *panel;
    }
};

TEST_F(FailManagerTest, SkipAsksTheGateFirstAndClosesThePanelEvenWhenRefused) {
    auto& gate = world().CreateGameObject("Gate").AddComponent<RefusingGate>();
    StartGame();
    auto& panel = FailedLevelPanel();
    // The panel exists only after the level has failed, so the gate is told what to watch at this
    // point.
    gate.watched = &Closer(panel);

    Tap(ButtonAt(panel, "Window/SkipButton"));
    EXPECT_EQ(gate.closingWhenAsked, std::vector<bool>{false});
    EXPECT_TRUE(Closer(panel).isClosing);
    EXPECT_EQ(gm().level->name, "Level1") << "a refused skip stays on the failed level";
    EXPECT_EQ(gm().currentLevelId, 1);
}

TEST_F(FailManagerTest, RestartReloadsTheSameTemplateUnderTheSameNumberThenCloses) {
    StartGame();
    auto& panel = FailedLevelPanel();
    // Kept only to compare identity after the reload. It is not dereferenced again, since the
    // restart replaces the level.
    auto* failedLevel = gm().level.Get();
    Tap(ButtonAt(panel, "Window/RestartButton"));
    EXPECT_NE(gm().level.Get(), failedLevel);
    EXPECT_EQ(gm().level->name, "Level1");
    EXPECT_EQ(gm().currentLevelId, 1);
    EXPECT_TRUE(Closer(panel).isClosing);
}

TEST_F(FailManagerTest, FreeSkipAdvancesBothNumbers) {
    StartGame();
    auto& panel = FailedLevelPanel();
    Tap(ButtonAt(panel, "Window/SkipButton"));
    EXPECT_EQ(gm().level->name, "Level2");
    EXPECT_EQ(Stored("CurrentLevelID"), 2);
    EXPECT_TRUE(Closer(panel).isClosing);
}

}  // namespace
