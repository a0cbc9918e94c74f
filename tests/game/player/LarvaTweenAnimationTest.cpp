#include "game/player/LarvaTweenAnimation.h"

#include <gtest/gtest.h>

#include "game/CreatureScene.h"

namespace {

class LarvaTweenAnimationTest : public testsupport::CreatureScene {
protected:
    float Angle(const char* piece) {
        return Child((std::string("Player/Larva/") + piece).c_str()).transform().localRotation.EulerZ();
    }
};

TEST_F(LarvaTweenAnimationTest, SegmentsSettleOneByOneThenSwingTogetherEverySecond) {
    BuildLevel("");
    // Started in the frame after the level appeared; its first step ran in the next frame.
    struct Sample {
        double at;  // seconds after the first step
        float top, middle, bottom;
    };
    // The first settle finds the pieces at rest; by 0.9 s every step has finished.
    const Sample samples[] = {{0.95, -15, 15, -15}, {1.95, -15, 15, -15}};
    double now = 0;
    for (const Sample& s : samples) {
        headless.Advance(s.at - now);
        now = s.at;
        EXPECT_NEAR(Angle("Top"), s.top, 0.05f) << s.at;
        EXPECT_NEAR(Angle("Middle"), s.middle, 0.05f) << s.at;
        EXPECT_NEAR(Angle("Bottom"), s.bottom, 0.05f) << s.at;
    }
    // In the next cycle the top settles first while the others still hold their swing.
    headless.Advance(0.27);  // a frame of slack after 0.25 s
    EXPECT_NEAR(Angle("Top"), 0, 0.05f);
    EXPECT_NEAR(Angle("Middle"), 15, 0.05f);
    headless.Advance(0.2);
    EXPECT_NEAR(Angle("Middle"), 0, 0.05f);
    EXPECT_NEAR(Angle("Bottom"), -15, 0.05f);
    headless.Advance(0.2);
    EXPECT_NEAR(Angle("Bottom"), 0, 0.05f);
}

}  // namespace
