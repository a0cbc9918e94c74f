/*
 * Plays keyframed bone animations on a small rig and reads the resulting local transforms. Build
 * creates the rig from JSON in a headless world and keeps pointers to the Arm rotation and the
 * Hand transform, which the tests read after moving the clock or switching animation. Rotation and
 * translation keys count as offsets from the pose the rig was built with, not as absolute values.
 */
#include "engine/render/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"
#include "support/HeadlessWorld.h"

namespace {

class SkeletonAnimationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::RegisterRenderComponents(); }
    // Call this first in a test: arm and hand are null until then. They point into objects of the
    // headless world.
    engine::SkeletonAnimation& Build() {
        auto* root = headless.world().Instantiate(nlohmann::json::parse(R"({"name": "Rig",
            "components": [{"type": "SkeletonAnimation", "animations": [
                {"name": "wave", "timelines": [
                    {"bone": "Arm", "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
                    {"bone": "Arm/Hand", "translate": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}],
                     "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 1, 1]}]}]},
                {"name": "rest", "duration": 0.5}]}],
            "children": [{"name": "Arm", "rotation": [0, 0, 10], "children": [{"name": "Hand", "position": [1, 0, 0]}]}]})"));
        arm = &root->transform().Find("Arm")->localRotation;
        hand = root->transform().Find("Arm/Hand");
        return *root->GetComponent<engine::SkeletonAnimation>();
    }
    testsupport::HeadlessWorld headless;
    engine::Quat* arm = nullptr;
    engine::Transform* hand = nullptr;
};

TEST_F(SkeletonAnimationTest, KeysMoveBonesFromTheirSetupPoseWithTheFrameClock) {
    auto& rig = Build();
    ASSERT_TRUE(rig.SetAnimation(0, "wave", false));
    headless.Advance(0.5);
    // Halfway through the one-second keys: 10 + 45 degrees, x = 1 + 1, and a scale midway between
    // 1 and 3.
    EXPECT_NEAR(arm->EulerZ(), 10 + 45, 0.5f);
    EXPECT_NEAR(hand->localPosition.x, 2, 0.02f);
    EXPECT_NEAR(hand->localScale.x, 2, 0.02f);
    headless.Advance(1);  // not looping: holds the last key
    EXPECT_NEAR(arm->EulerZ(), 100, 0.01f);
    EXPECT_EQ(rig.GetCurrent(0)->animation, "wave");
    // Arm and Arm/Hand, the two bones named by timelines; the root is not counted.
    EXPECT_EQ(rig.bones().size(), 2u);
}

TEST_F(SkeletonAnimationTest, LoopingWrapsAndAnotherAnimationReturnsBonesToTheSetupPose) {
    auto& rig = Build();
    rig.SetAnimation(0, "wave", true);
    // 1.25 s wraps to 0.25 s, a quarter of the 90 degree turn.
    headless.Advance(1.25);
    EXPECT_NEAR(arm->EulerZ(), 10 + 22.5f, 0.5f);
    EXPECT_TRUE(rig.SetAnimation(0, "rest", true));
    // No frame is stepped after the switch, so SetAnimation itself has to restore the pose. "rest"
    // has no timelines that would move a bone.
    EXPECT_NEAR(arm->EulerZ(), 10, 0.01f);
    EXPECT_EQ(hand->localPosition, (engine::Vec3{1, 0, 0}));
    // An unknown name is refused and leaves the current animation in place; a track that was never
    // set yields null.
    EXPECT_FALSE(rig.SetAnimation(0, "missing", false));
    EXPECT_EQ(rig.GetCurrent(0)->animation, "rest");
    EXPECT_EQ(rig.GetCurrent(1), nullptr);
}

}  // namespace
