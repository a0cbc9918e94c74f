/*
 * Steers a creature's body with scripted fingers and checks the velocity the controller gives it
 * and how touching an item shows on the rope. The velocity test is one continuous gesture, so
 * every check relies on the motion left by the step before it. The item test crosses one tagged
 * and one untagged trigger to show that the tag decides.
 */
#include "game/PlayerMovementController.h"

#include <gtest/gtest.h>

#include "game/CreatureScene.h"

namespace {

using engine::Vec3;
using testsupport::ExpectColor;

class PlayerMovementControllerTest : public testsupport::CreatureScene {
protected:
    Vec3 velocity() { return body().GetComponent<engine::Rigidbody>()->velocity(); }
};

TEST_F(PlayerMovementControllerTest, EachTouchPhaseDoesItsOwnThingToTheVelocity) {
    BuildLevel("");
    FingerDown();
    EXPECT_EQ(velocity(), (Vec3{}));  // began: nothing
    Drive({1, 0}, 3);
    EXPECT_NEAR(velocity().x, 8, 1e-3f);  // moved: full deflection at movementSpeed
    EXPECT_NEAR(velocity().y, 0, 1e-3f);

    headless.Step();  // the finger stays where it is: stationary stops the body
    EXPECT_EQ(velocity(), (Vec3{}));

    // Sets the body moving upwards, so the checks below can tell a velocity that was kept from one
    // that was reset or replaced.
    Drive({0, 1}, 2);
    headless.script().TouchDown(NextFrame(), 1, {900, 1800});  // a second finger
    headless.Step(5);
    EXPECT_NEAR(velocity().y, 8, 1e-3f) << "two fingers: the last velocity stays";
    headless.script().TouchUp(NextFrame(), 1, {900, 1800});
    headless.Step();

    // Set by hand to stand for a delivery under way. The leftward drive would otherwise turn the
    // velocity to -8 along x and 0 along y.
    rope().playerAnim = true;
    Drive({-1, 0}, 2);
    EXPECT_NEAR(velocity().y, 8, 1e-3f) << "moves are ignored while the rope delivers";
    rope().playerAnim = false;

    FingerUp();
    EXPECT_EQ(velocity(), (Vec3{}));  // ended
    headless.Step(5);
    EXPECT_EQ(velocity(), (Vec3{})) << "no finger: nothing changes";
}

TEST_F(PlayerMovementControllerTest, TouchingAnItemTurnsTheRopeGreenAndLeavingItRestoresIt) {
    // The text begins with a comma because it continues a list of nodes. The item and the rock lie
    // at the same height, at x 3 and x -3, so straight sideways drives reach both.
    BuildLevel(R"(, {"name": "Item", "tag": "Collectible", "layer": "Collectible", "position": [3, -4.5, 0],
        "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}]},
        {"name": "Rock", "tag": "Untagged", "position": [-3, -4.5, 0],
        "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}]})");
    const engine::Color normal = rope().ropeMaterial.color;
    FingerDown();
    Drive({1, 0}, 20);  // into the item (which stays a trigger: it has no Collectible)
    EXPECT_TRUE(controller().isCollectible);
    EXPECT_EQ(controller().collectible.Get(), Child("Item").GetComponent<engine::Collider>());
    ExpectColor(rope().color(), engine::Color::Green(), "on the item");

    Drive({1, 0}, 20);  // out the other side
    EXPECT_FALSE(controller().isCollectible);
    EXPECT_EQ(controller().collectible.Get(), nullptr);
    ExpectColor(rope().color(), normal, "off the item");
    FingerUp();
    EXPECT_EQ(Child("Item").transform().parent(), &root->transform()) << "lifted elsewhere: no pick-up";
    EXPECT_FALSE(rope().playerAnim);

    FingerDown();
    // Longer than the drives to the right, because the body starts beyond the item and has to come
    // back across the middle to x -3.
    Drive({-1, 0}, 75);  // through an untagged trigger
    EXPECT_FALSE(controller().isCollectible);
    ExpectColor(rope().color(), normal, "on an untagged trigger");
}

}  // namespace
