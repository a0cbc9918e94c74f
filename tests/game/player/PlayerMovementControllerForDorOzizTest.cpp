/*
 * Checks the hand that the joystick moves: its speed, its grip on items, the way it faces and the
 * side on which its arm joins. Scripted touches drive the stick, and the results are read from the
 * controller, the transforms and the arm's line. Facing and arm are tested plain and mirrored,
 * with the level rebuilt for each case, because a mirrored hand turns its local axes differently
 * in the world.
 */
#include "game/player/PlayerMovementControllerForDorOziz.h"

#include <gtest/gtest.h>

#include "engine/render/ShapeRenderer.h"
#include "game/HandScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class PlayerMovementControllerForDorOzizTest : public testsupport::HandScene {
protected:
    /// Where the hand's fingers point: its local x axis in the world, mirroring included.
    Vec2 Facing() {
        // Transforming a point and subtracting the position keeps the effect of a mirrored scale,
        // which the rotation angle alone would miss.
        const engine::Transform& t = hand().transform();
        return (t.TransformPoint({1, 0, 0}) - t.position()).xy().Normalized();
    }
};

TEST_F(PlayerMovementControllerForDorOzizTest, TheStickDrivesTheHandInEveryFrameWhateverTheFinger) {
    BuildLevel({});
    FingerDown();
    Drive({1, 0}, 3);
    EXPECT_NEAR(velocity().x, 8, 1e-3f);
    headless.Step(5);  // the finger rests off centre: the hand keeps going
    EXPECT_NEAR(velocity().x, 8, 1e-3f);
    // Set as if the level were playing its reaction; the stick must still drive the hand at its
    // full speed of 8.
    rope().playerAnim = true;
    Drive({0, 1}, 2);
    EXPECT_NEAR(velocity().y, 8, 1e-3f) << "nothing blocks the hand while the level reacts";
    FingerUp();
    EXPECT_EQ(velocity(), (Vec3{})) << "a released stick stops the hand";
}

TEST_F(PlayerMovementControllerForDorOzizTest, GrabsInTheFrameItTouchesAnItemWhileTheFingerKeepsMoving) {
    BuildLevel({.children = R"([{"name": "Item", "tag": "Collectible", "layer": "Collectible", "position": [0, 2.5, 0],
        "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}]}])",
                .rope = R"({"collectedItems": ["Item"]})"});
    engine::GameObject& item = Child("Item");
    FingerDown();
    int frames = 0;
    // The callback runs during the drive and ends it by returning false once the item is
    // collected; 60 frames is the upper limit. Any frame that reports a touch while the item is
    // not yet the hand's child fails the test.
    Drive({0, 1}, 60, [&] {
        ++frames;
        EXPECT_FALSE(controller().isCollectible && item.transform().parent() != &hand().transform())
            << "touching but not holding at frame " << frames;
        return !controller().collected;
    });
    ASSERT_TRUE(controller().collected);
    EXPECT_TRUE(controller().IsCarrying());
    // The finger was still moving when the grab happened, so the grab did not depend on its
    // resting or lifting.
    EXPECT_EQ(world().input.GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(item.transform().parent(), &hand().transform());
    // The carried item's collider is switched off.
    EXPECT_FALSE(item.GetComponent<engine::Collider>()->enabled());
}

TEST_F(PlayerMovementControllerForDorOzizTest, FacesThePointerAlsoWhenMirrored) {
    // Camera at the origin with an orthographic size of 10 on the 1080 x 1920 reference
    // screen: 96 pixels a unit, the origin at pixel (540, 960).
    auto screenOf = [](Vec2 world) { return Vec2{540 + 96 * world.x, 960 + 96 * world.y}; };
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        BuildLevel({.mirrored = mirrored, .handAt = {1, 1, 0}});
        // From the hand at (1, 1) these lie up and right, straight left, straight down, and
        // diagonally down and left. The first is (3, 4) away, so the expected direction is (0.6,
        // 0.8).
        const Vec2 targets[] = {{4, 5}, {-3, 1}, {1, -6}, {-2, -2}};
        for (Vec2 target : targets) {
            world().input.mousePosition = screenOf(target);
            headless.Step();
            // The position is read after the step, so the expected direction starts from where the
            // hand is now.
            const Vec2 expected = (target - hand().transform().position().xy()).Normalized();
            EXPECT_NEAR(Facing().x, expected.x, 1e-3f) << "towards " << target.x << "," << target.y;
            EXPECT_NEAR(Facing().y, expected.y, 1e-3f) << "towards " << target.x << "," << target.y;
        }
        // A pointer right on the hand gives no direction: the facing stays.
        const Vec2 before = Facing();
        // The difference between pointer and hand is zero here, and a zero vector cannot be turned
        // into an angle that means anything.
        world().input.mousePosition = screenOf(hand().transform().position().xy());
        headless.Step();
        EXPECT_NEAR(Facing().x, before.x, 1e-3f);
        EXPECT_NEAR(Facing().y, before.y, 1e-3f);

        // On a touch screen the finger is the pointer: here it is on the joystick, below.
        FingerDown();
        // The inverse of screenOf for the height: a stick centre at pixel 480 would be -5 in the
        // world. The x of 0 takes the joystick to be centred across the screen.
        const Vec2 finger{0, (joystick().ScreenCenter().y - 960) / 96};
        const Vec2 expected = (finger - hand().transform().position().xy()).Normalized();
        EXPECT_NEAR(Facing().x, expected.x, 1e-3f);
        EXPECT_NEAR(Facing().y, expected.y, 1e-3f);
        FingerUp();
    }
}

TEST_F(PlayerMovementControllerForDorOzizTest, TheArmJoinsTheHandAtItsCuffNotAtItsFingers) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        BuildLevel({.mirrored = mirrored});
        FingerDown();
        Drive({0.3f, 1}, 40);  // up into the arena, the finger on the joystick below
        const engine::Transform& t = hand().transform();
        // The point before the line's last one shows from which side the arm reaches its end.
        const Vec2 arm = line().GetPosition(line().positionCount() - 2).xy();  // where the arm comes from
        Vec2 cuff{}, fingers{};
        int fingerCount = 0;
        for (auto* shape : hand().GetComponents<engine::ShapeRenderer>()) {
            const Vec2 at = t.TransformPoint({shape->offset.x, shape->offset.y, 0}).xy();
            // The hand's parts are told apart by shape: the box is the cuff and the capsules are
            // the fingers, whose positions are summed here and averaged below.
            if (shape->shape == engine::ShapeKind::Box) cuff = at;
            if (shape->shape == engine::ShapeKind::Capsule) {
                fingers = fingers + at;
                ++fingerCount;
            }
        }
        // Four capsules are required before the division, so the average covers the whole set of
        // fingers and the count cannot be zero.
        ASSERT_EQ(fingerCount, 4);
        fingers = fingers * (1.0f / static_cast<float>(fingerCount));
        // Comparing distances instead of fixed positions lets the same check serve whatever angle
        // the hand has turned to.
        EXPECT_LT((cuff - arm).Length(), (fingers - arm).Length());
        FingerUp();
    }
}

}  // namespace
