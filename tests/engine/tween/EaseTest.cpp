/*
 * Evaluates each listed easing curve at its start, middle and end, with one extra sample for
 * InOutQuad.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndBendTheirOwnWay) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The midpoints follow from the powers: InQuad is 0.5² = 0.25, OutCubic is 1 - 0.5³ = 0.875.
    // OutBack overshoots 1 before settling.
    for (const Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                         Case{Ease::InOutQuad, 0.5f}, Case{Ease::InCubic, 0.125f}, Case{Ease::OutCubic, 0.875f},
                         Case{Ease::InOutSine, 0.5f}, Case{Ease::OutBack, 1.0876975f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::Evaluate(c.ease, 0), 0, 1e-6f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 1), 1, 1e-6f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
    // At the midpoint InOutQuad equals Linear; at a quarter it gives 2 × 0.25² = 0.125 instead of
    // 0.25.
    EXPECT_NEAR(engine::Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
}

}  // namespace
