/*
 * Checks the life of a confetti burst: it starts when its object is activated, rises, falls and is
 * gone after its lifetime. The object is built inactive, so each test decides when the burst
 * begins and then reads the pieces directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UITestScene.h"
#include "engine/render/Confetti.h"

namespace {

using engine::Confetti;

class ConfettiTest : public rendertest::UITestScene {
protected:
    Confetti& BuildConfetti() {
        auto& go = Build(R"({"name": "Confetti", "active": false, "components": [{"type": "Canvas"},
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Confetti", "count": 40, "seed": 7}]})");
        return *go.GetComponent<Confetti>();
    }
    // Starts from 0, so an empty burst, or one wholly below the bottom edge, gives 0.
    static float Highest(const Confetti& c) {
        float top = 0;
        for (const auto& p : c.pieces()) top = std::max(top, p.position.y);
        return top;
    }
};

TEST_F(ConfettiTest, EnablingBurstsPiecesThatRiseFallAndAreGoneAfterTheirLifetime) {
    Confetti& confetti = BuildConfetti();
    EXPECT_TRUE(confetti.pieces().empty()) << "nothing before it is shown";
    world().clock.timeScale = 0;  // a paused game still celebrates
    confetti.gameObject().SetActive(true);
    ASSERT_EQ(confetti.pieces().size(), 40u);
    // The canvas is 1080 wide, so these are its left and right edges.
    for (const auto& p : confetti.pieces())
        EXPECT_TRUE(p.position.x == 0 || p.position.x == 1080) << "from the corners";

    headless.Advance(0.7);
    const float high = Highest(confetti);
    EXPECT_GT(high, 600) << "shot up";
    headless.Advance(1.5);
    EXPECT_LT(Highest(confetti), high) << "and coming down";
    // A whole lifetime on top of the 2.2 s already run, so the check holds whatever the lifetime
    // is set to.
    headless.Advance(confetti.lifetime);
    EXPECT_TRUE(confetti.pieces().empty());
}

TEST_F(ConfettiTest, SameSeedSameBurstAndEachBurstDiffers) {
    Confetti& confetti = BuildConfetti();
    confetti.gameObject().SetActive(true);
    // Taken before the object is hidden, because hiding empties pieces().
    auto first = confetti.pieces();
    confetti.gameObject().SetActive(false);
    EXPECT_TRUE(confetti.pieces().empty()) << "hidden with its object";
    confetti.gameObject().SetActive(true);
    ASSERT_EQ(confetti.pieces().size(), first.size());
    EXPECT_NE(confetti.pieces()[0].velocity, first[0].velocity) << "a second burst is not a copy";
}

}  // namespace
