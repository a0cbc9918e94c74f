/*
 * Checks the creature's rope, a list of points from the mouth to the body that is mirrored in a
 * drawn line. Two tests switch the component off and fill the list by hand to reach exact states;
 * the others steer the body so that the rope bends round a box or carries an item home. Delivery
 * runs in stages: the pick-up, the trip home, the item's disappearance, and then a character's
 * reaction, without which play does not go on. Sounds, haptics, colours and level events are read
 * as results of these steps.
 */
#include "game/rope/Rope.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SkeletonAnimation.h"
#include "game/CreatureScene.h"
#include "game/RunManagers.h"
#include "game/feel/SoundManager.h"
#include "support/RecordingHaptics.h"

namespace {

using engine::Color;
using engine::Vec3;
using testsupport::ExpectColor;

// Begins with a comma because it continues a list of JSON objects. The box spans -1 to 1 on both
// axes, which is where the wrap points are expected.
constexpr const char* kBox = R"(, {"name": "Box", "layer": "Obstacle", "position": [0, 0, 0],
    "components": [{"type": "BoxCollider", "size": [2, 2, 1]}]})";
constexpr const char* kItem = R"(, {"name": "Item", "tag": "Collectible", "layer": "Collectible", "position": [0, -1, 0],
    "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}, {"type": "Collectible"}]})";

class RopeTest : public testsupport::CreatureScene {};

TEST_F(RopeTest, WarningColoursFollowThePointCountAndPassingTheLimitSnapsBack) {
    BuildLevel("");
    game::Rope& r = rope();
    r.SetEnabled(false);  // the counts are set by hand here, not by wrapping
    // The second colour is a marker set before each case: if it is still there afterwards, the
    // update chose no colour.
    const Color normal = r.ropeMaterial.color, untouched{0.1f, 0.2f, 0.3f, 1};
    struct Case {
        int points;
        Color expected;
    };
    // The warning bands are 131 to 139, 141 to 144 and 146 to 150 points. 140 and 145 lie between
    // them and set no colour, so the cases sit on both sides of the edges.
    const Case cases[] = {{130, untouched}, {131, r.maxLineSizeColor1}, {139, r.maxLineSizeColor1},
                          {140, untouched}, {141, r.maxLineSizeColor2}, {144, r.maxLineSizeColor2},
                          {145, untouched}, {146, r.maxLineSizeColor3}, {150, r.maxLineSizeColor3}};
    for (const Case& c : cases) {
        r.SetColor(untouched);
        r.ropePositions.assign(static_cast<std::size_t>(c.points), Vec3{});
        r.UpdateRopePositions();
        EXPECT_EQ(line().positionCount(), c.points);
        headless.Advance(0.6);
        ExpectColor(r.color(), c.expected, std::to_string(c.points) + " points");
    }

    // Touching an item above the warning count turns the rope green instead.
    controller().isCollectible = true;
    r.ropePositions.assign(135, Vec3{});
    r.UpdateRopePositions();
    headless.Advance(0.6);
    ExpectColor(r.color(), Color::Green(), "touching an item");
    controller().isCollectible = false;

    // One point past the limit: the drawn rope keeps its count until the snap-back.
    r.ropePositions.assign(151, Vec3{1, 1, 0});
    // No point in the list has this value, so it would stand out if the drawn end survived into
    // the two-point rope.
    line().SetPosition(line().positionCount() - 1, Vec3{4, 2, 0});
    r.UpdateRopePositions();
    EXPECT_EQ(line().positionCount(), 135);
    headless.Advance(0.6);
    EXPECT_EQ(line().positionCount(), 2);
    ASSERT_EQ(r.ropePositions.size(), 2u);
    EXPECT_EQ(r.ropePositions[1], (Vec3{1, 1, 0}));  // the drawn last point, copied into the list
    EXPECT_EQ(line().GetPosition(1), (Vec3{1, 1, 0}));
    headless.Advance(0.6);
    ExpectColor(r.color(), normal, "after the snap-back");
}

TEST_F(RopeTest, AddingAPointAlreadyOnTheRopeAddsNothing) {
    BuildLevel("");
    game::Rope& r = rope();
    r.SetEnabled(false);
    r.ropePositions = {Vec3{0, 0, 0}, Vec3{1, 1, 0}, Vec3{2, 0, 0}};
    r.AddPosToRope(Vec3{1, 1, 0});
    EXPECT_EQ(r.ropePositions.size(), 3u);
    // A new point is followed by the body's position as the moving end, so three points become
    // five; the call removes no earlier end.
    r.AddPosToRope(Vec3{3, 3, 0});
    ASSERT_EQ(r.ropePositions.size(), 5u);
    EXPECT_EQ(r.ropePositions[3], (Vec3{3, 3, 0}));
    EXPECT_EQ(r.ropePositions[4], body().transform().position());
}

bool OnBoxOutline(Vec3 p) {
    // The tolerance is 0.02 either side of the outline: (1.01, 0.4) passes, while (0.5, 0.5) fails
    // as inside and (1.05, 0) as outside.
    const float ax = std::abs(p.x), ay = std::abs(p.y);
    return ax <= 1.02f && ay <= 1.02f && (ax >= 0.98f || ay >= 0.98f);
}

TEST_F(RopeTest, WrapsAroundAnObstacleAndUnwrapsWhenTheLineClearsAgain) {
    BuildLevel(kBox);
    FingerDown();
    // Round the box anticlockwise: right, up past it, left over it, down its far side.
    struct Leg {
        engine::Vec2 direction;
        int frames;  // 8 units a second
    };
    // At 60 frames a second, 30 frames are about 4 units and 60 about 8, enough to carry the body
    // clear of the box's corners.
    const Leg legs[] = {{{1, 0}, 30}, {{0, 1}, 60}, {{-1, 0}, 60}, {{0, -1}, 60}};
    for (const Leg& leg : legs) Drive(leg.direction, leg.frames);
    // A copy, so the checks see one state of the list. Its first entry is the mouth and its last
    // the body; those between them are the wrap points.
    const auto wrapped = rope().ropePositions;
    ASSERT_GE(wrapped.size(), 4u) << "at least two wrap points";
    for (std::size_t i = 1; i + 1 < wrapped.size(); ++i)
        EXPECT_TRUE(OnBoxOutline(wrapped[i])) << "wrap point " << i << " at " << wrapped[i].x << "," << wrapped[i].y;
    EXPECT_EQ(line().positionCount(), static_cast<int>(wrapped.size()));
    // The wiggle moves the mouth after the rope has read it this frame.
    EXPECT_LT(Vec3::Distance(line().GetPosition(0), Child("Player/Larva/Top/Mouth").transform().position()), 0.05f);
    EXPECT_EQ(line().GetPosition(line().positionCount() - 1), body().transform().position());

    // Back the same way: the wrap points come off again.
    for (int i = 3; i >= 0; --i) Drive(legs[i].direction * -1.0f, legs[i].frames);
    EXPECT_EQ(rope().ropePositions.size(), 2u);
}

class RopeFeedbackTest : public RopeTest {
protected:
    // The managers go in before a level is built, so the sound manager is there when the rope
    // first bends. Members are constructed before this body runs, so the recording device already
    // exists too.
    RopeFeedbackTest() {
        headless.world().Instantiate(nlohmann::json::parse(testsupport::kRunManagersScene));
    }
    engine::AudioSource& effects() { return *game::SoundManager::Instance().soundSource.Get(); }
    testsupport::RecordingHaptics device;
};

TEST_F(RopeFeedbackTest, EachWrapAndTheSnapBackPlayASoundAndAHaptic) {
    BuildLevel(kBox);
    headless.Step(2);
    ASSERT_FALSE(effects().isPlaying());
    FingerDown();
    Drive({1, 0}, 30);
    EXPECT_TRUE(device.played.empty()) << "no bend yet";
    Drive({0, 1}, 60);
    Drive({-1, 0}, 60);
    ASSERT_GE(rope().ropePositions.size(), 3u);
    EXPECT_TRUE(effects().isPlaying());
    ASSERT_FALSE(device.played.empty());
    EXPECT_TRUE(device.LastIs(engine::PatternOf(engine::HapticPreset::LightImpact)));
    const std::size_t wraps = device.played.size();
    // The two ends are not wraps: a list of three points means one bend and one haptic. The
    // equality also fails if a bend came off and was made again on the way.
    EXPECT_EQ(wraps, rope().ropePositions.size() - 2) << "one per wrap point";

    // The rope stays enabled here, so its own update has to find the list one point over the
    // limit.
    rope().ropePositions.assign(static_cast<std::size_t>(rope().maxLineSize + 1), Vec3{1, 1, 0});
    headless.Advance(0.8);
    EXPECT_EQ(line().positionCount(), 2);
    ASSERT_GT(device.played.size(), wraps);
    EXPECT_TRUE(device.LastIs(engine::PatternOf(engine::HapticPreset::HeavyImpact)));
}

class RopeDeliveryTest : public RopeTest {
protected:
    int completions = 0, collected = 0;
    void Count() {
        game::Level::complateLevelEvent.Add(engine::DelegateKey::Named(this), [this] { ++completions; });
        game::Level::OnCollectibleCollected.Add(engine::DelegateKey::Named(this), [this] { ++collected; });
    }
    // Both events are static and their callbacks capture this, so they must be gone before the
    // fixture is destroyed.
    ~RopeDeliveryTest() override {
        game::Level::complateLevelEvent.Remove(engine::DelegateKey::Named(this));
        game::Level::OnCollectibleCollected.Remove(engine::DelegateKey::Named(this));
    }
    /// Up to the item, lift the finger on it, and wait for the body to get home.
    void PickUpAndTravelHome() {
        item = &Child("Item");
        FingerDown();
        Drive({0, 1}, 30);
        ASSERT_TRUE(controller().isCollectible);
        ExpectColor(rope().color(), Color::Green(), "touching the item");
        FingerUp();
        EXPECT_EQ(item->transform().parent(), &body().transform());
        EXPECT_EQ(item->transform().localPosition, (Vec3{0, 0.5f, 0}));
        EXPECT_FALSE(body().GetComponent<engine::Collider>()->enabled());
        EXPECT_FLOAT_EQ(rope().minCollisionDistance, 20);
        // The drive up covered about 4 units and 0.05 s allow 5, so the body is home by the end of
        // this helper.
        headless.Advance(0.05);  // a few world units at 100 per second
    }
    engine::GameObject* item = nullptr;
};

TEST_F(RopeDeliveryTest, BringsTheItemHomeAndCompletesTheLevelWithoutAnimationToWaitFor) {
    BuildLevel(kItem);
    Count();
    PickUpAndTravelHome();
    const Vec3 mouth = Child("Player/Larva/Top/Mouth").transform().position();
    EXPECT_TRUE(rope().playerAnim);
    EXPECT_LT(Vec3::Distance(body().transform().position(), mouth), 1e-3f);
    EXPECT_FALSE(line().enabled());
    EXPECT_TRUE(body().GetComponent<engine::Collider>()->enabled());
    EXPECT_FLOAT_EQ(rope().minCollisionDistance, 1.5f);
    EXPECT_EQ(item->transform().parent(), &root->transform());  // dies with the level
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(completions, 0);

    headless.Advance(0.25);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(controller().isCollectible);
    EXPECT_EQ(controller().collectible.Get(), nullptr);
    // No character to animate: play never goes on by itself.
    headless.Advance(3);
    EXPECT_EQ(collected, 0);
    EXPECT_TRUE(rope().playerAnim);
    EXPECT_FALSE(line().enabled());
}

TEST_F(RopeDeliveryTest, PlayGoesOnWhenTheLevelsCharacterHasReacted) {
    // The second item keeps the level open, so this delivery leads to further play and not to
    // completion.
    BuildLevel(std::string(kItem) + R"(, {"name": "Two", "tag": "Collectible", "layer": "Collectible",
        "position": [5, 5, 0], "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true},
        {"type": "Collectible"}]},
        {"name": "Rig", "components": [{"type": "SkeletonAnimation", "animations": [
            {"name": "idle", "duration": 1}, {"name": "cheer", "duration": 1}]}]})",
               R"(, "rigAnimator": "Rig", "startAnimation": "idle", "startAnimationLoop": true,
                  "animSequence": {"animSeq": [{"startDelay": 0.4, "animToPlay": "cheer"}]})");
    Count();
    PickUpAndTravelHome();
    EXPECT_TRUE(rope().playerAnim);
    // The cheer lasts 1 s, but only about 0.55 s have passed since the pick-up, so play resumes
    // without waiting for the animation to end.
    headless.Advance(0.5);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(completions, 0);  // one item still out
    EXPECT_FALSE(rope().playerAnim);
    EXPECT_TRUE(line().enabled());
    EXPECT_EQ(root->transform().Find("Rig")->gameObject().GetComponent<engine::SkeletonAnimation>()->GetCurrent(0)->animation,
              "cheer");
}

}  // namespace
