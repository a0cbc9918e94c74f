/*
 * Drives the player's body with scripted touches in a simulated world and checks what its movement
 * controller leaves behind: the rigidbody's velocity, the touched collectible and the rope's
 * colour. Hand-built levels cover velocity and plain triggers, while a packaged level supplies a
 * complete item that can be picked up. The controller's isCollectible flag, set on entering an
 * item and cleared on leaving it, decides whether lifting the finger picks something up. Input is
 * queued for coming frames, so its effect can be checked only after those frames have been
 * stepped.
 */
#include "game/player/PlayerMovementController.h"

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

    Drive({0, 1}, 2);
    headless.script().TouchDown(NextFrame(), 1, {900, 1800});  // a second finger
    headless.Step(5);
    EXPECT_NEAR(velocity().y, 8, 1e-3f) << "two fingers: the last velocity stays";
    headless.script().TouchUp(NextFrame(), 1, {900, 1800});
    // One step only: a single resting finger remains now, and a further frame of it would stop the
    // body as above, so the 8 expected below would be lost.
    headless.Step();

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
    // The body moves 8 units a second at 60 frames a second, so 20 frames cover about 2.7 units
    // and reach the item, which spans x = 2.5 to 3.5. After 40 frames it has covered about 5.3 and
    // is beyond it.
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
    // 75 frames are about 10 units, which takes the body back across the item and then over the
    // rock, so the flag must also have been cleared a second time.
    Drive({-1, 0}, 75);  // through an untagged trigger
    EXPECT_FALSE(controller().isCollectible);
    ExpectColor(rope().color(), normal, "on an untagged trigger");
}

class PackagedItemTest : public PlayerMovementControllerTest {
protected:
    void SetUp() override {
        PlayPackaged("Level1");
        item_ = &Child("Items/Item1");
    }
    engine::GameObject& item() { return *item_; }
    /// Steers along `direction` until `done` holds, for at most five game seconds.
    template <class F>
    void DriveUntil(engine::Vec2 direction, F done) {
        // Steering in slices of two frames notices the condition at most about 0.27 units late, so
        // the body is still on the item when a test lifts the finger.
        for (int frame = 0; frame < 300 && !done(); frame += 2) Drive(direction, 2);
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(done());
    }

    engine::GameObject* item_ = nullptr;  // found once: a picked-up item moves under the body
};

// The level's own item, as the templates make it, in a real physics world.
TEST_F(PackagedItemTest, LeavingTheItemBeforeTheLiftClearsTheTouchAndNothingIsPickedUp) {
    const engine::Color normal = rope().ropeMaterial.color;
    FingerDown();
    DriveUntil({0, 1}, [&] { return controller().isCollectible; });
    ExpectColor(rope().color(), engine::Color::Green(), "on the item");

    DriveUntil({0, -1}, [&] { return !controller().isCollectible; });
    EXPECT_EQ(controller().collectible.Get(), nullptr);
    ExpectColor(rope().color(), normal, "off the item");
    Drive({0, -1}, 10);
    FingerUp();
    // Half a second lets a pick-up or a delivery that started late show itself.
    headless.Step(30);
    EXPECT_NE(item().transform().parent(), &body().transform()) << "lifted off the item: no pick-up";
    EXPECT_FALSE(rope().playerAnim);
    ExpectColor(rope().color(), normal, "after the lift");

    FingerDown();  // the item can still be touched and picked up
    DriveUntil({0, 1}, [&] { return controller().isCollectible; });
    FingerUp();
    EXPECT_EQ(item().transform().parent(), &body().transform());
}

TEST_F(PackagedItemTest, LiftingOnTheItemPicksItUpAndBringsItHome) {
    // Read before steering, because the delivery is expected to bring the body back to this point.
    const Vec3 home = body().transform().position();
    FingerDown();
    DriveUntil({0, 1}, [&] { return controller().isCollectible; });
    FingerUp();
    EXPECT_EQ(item().transform().parent(), &body().transform());
    ExpectColor(rope().color(), rope().ropeMaterial.color, "carrying");
    headless.Step(120);
    EXPECT_FALSE(item().activeSelf()) << "delivered";
    EXPECT_LT(Vec3::Distance(body().transform().position(), home), 0.01f);
}

}  // namespace
