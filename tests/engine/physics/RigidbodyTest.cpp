/*
 * Checks how a Rigidbody and its object's transform drive each other. Velocity moves the
 * transform, a transform changed by code moves the body, and colliders on child objects follow the
 * body of their parent. The tests set up a scene, step it and compare positions with values worked
 * out from speed and time, where 60 steps make one second. Contact logs and linecasts show where
 * the shapes are, which the transform alone would not prove.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::BodyType;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

class RigidbodyTest : public ::testing::Test, protected physicstest::Scene {};

TEST_F(RigidbodyTest, VelocityMovesTheTransformInThePlaneAndKeepsZ) {
    // The velocity's z of 7 is dropped and the object's z of 3 is kept, as the simulation works in
    // the x-y plane only.
    GameObject& ball = Ball("Ball", {0, 0, 3}, {2, -1, 7});
    Step(60);
    EXPECT_NEAR(ball.transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, -1, 1e-3f);
    EXPECT_EQ(ball.transform().position().z, 3);
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->velocity().z, 0);
}

TEST(RigidbodyStepTest, FixedStepFollowsGameTimeNotFrames) {
    struct Case {
        double frame;
        float timeScale;
        float expectedX;  // after one second of real time at 1 unit/s
    };
    for (const Case c : {Case{1.0 / 60, 1, 1}, Case{1.0 / 30, 1, 1}, Case{1.0 / 120, 1, 1}, Case{1.0 / 60, 0.5f, 0.5f},
                         Case{1.0 / 60, 0, 0}}) {
        // A new world for each case keeps the clock and any time left over from earlier frames out
        // of the next one.
        testsupport::HeadlessWorld headless;
        GameObject& go = headless.world().CreateGameObject("Ball");
        auto& body = go.AddComponent<Rigidbody>();
        body.SetVelocity({1, 0, 0});
        headless.world().clock.timeScale = c.timeScale;
        // Rounding gives 60, 30 or 120 frames. Plain truncation could lose a frame if the division
        // came out just below the whole number.
        for (int i = 0; i < std::lround(1.0 / c.frame); ++i) headless.world().Step(c.frame);
        // The tolerance allows for about one step of lag: at 1 unit per second, 1/60 of a second
        // is roughly 0.017 units.
        EXPECT_NEAR(go.transform().position().x, c.expectedX, 0.02f) << "frame " << c.frame << " scale " << c.timeScale;
    }
}

TEST_F(RigidbodyTest, TransformMovedByCodeTeleportsTheBody) {
    GameObject& ball = Ball("Ball", {0, 0, 0}, {1, 0, 0});
    Step(30);
    ball.transform().localPosition = {10, 10, 0};
    Step(30);
    // The first half second is discarded by the jump, but the velocity survives it: 10 + 30 / 60 =
    // 10.5.
    EXPECT_NEAR(ball.transform().position().x, 10.5f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 10, 1e-3f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheParentBody) {
    GameObject& ship = world().CreateGameObject("Ship");
    ship.AddComponent<Rigidbody>().SetVelocity({0, 1, 0});
    GameObject& hull = world().CreateGameObject("Hull", &ship.transform());
    hull.transform().localPosition = {3, 0, 0};
    auto& box = hull.AddComponent<engine::BoxCollider>();
    // The child's collider finds the body on its parent before any step has run.
    EXPECT_EQ(box.attachedRigidbody(), ship.GetComponent<Rigidbody>());
    Step(60);
    engine::RaycastHit hit;
    // After one second the hull covers y from 0.5 to 1.5, with its left face at 3 - 0.5 = 2.5. Had
    // it stayed at y = 0, this line would pass above it.
    ASSERT_TRUE(engine::Physics::Linecast({0, 1, 0}, {10, 1, 0}, engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);

    // Without its body the hull stays behind as a static collider.
    ship.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    // If the hull still moved, it would now cover y from 1.5 to 2.5 and the same line would miss
    // it.
    Step(60);
    EXPECT_TRUE(engine::Physics::Linecast({0, 1, 0}, {10, 1, 0}, engine::kAllLayers, hit));
}

TEST_F(RigidbodyTest, ContactsOfChildCollidersAlsoReachTheBodysObject) {
    GameObject& ball = Ball("Ball", {0, 0, 0}, {6, 0, 0});
    GameObject& nose = world().CreateGameObject("Nose", &ball.transform());
    nose.transform().localPosition = {0, 0.5f, 0};
    nose.AddComponent<engine::CircleCollider>().SetRadius(0.1f);
    nose.AddComponent<physicstest::ContactLog>();
    // The gate's lower edge is at 2.2 - 1.75 = 0.45. The nose reaches up to 0.6 and the ball only
    // to 0.25, so the ball's own circle takes no part in the contact.
    GameObject& gate = Wall("Gate", {3, 2.2f, 0}, {1, 3.5f, 1}, true);  // reaches down to the nose only
    Step(60);
    EXPECT_EQ(Heard(nose), (physicstest::Lines{"enter Gate", "exit Gate"}));
    EXPECT_EQ(Heard(ball), (physicstest::Lines{"enter Gate", "exit Gate"}));
    // The gate gets one enter and one exit, naming the child that holds the collider and not the
    // body's object.
    EXPECT_EQ(Heard(gate), (physicstest::Lines{"enter Nose", "exit Nose"}));
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformThroughTriggersAndWalls) {
    GameObject& mover = Ball("Mover", {0, 0, 0}, {}, 0.25f, BodyType::Kinematic);
    GameObject& gate = Wall("Gate", {2, 0, 0}, {1, 1, 1}, true);
    GameObject& wall = Wall("Wall", {4, 0, 0}, {1, 4, 1});
    for (int i = 0; i < 60; ++i) {
        // Moves 0.1 before each step, so the circle spends several steps inside the gate, which is
        // 1 wide.
        mover.transform().localPosition.x += 0.1f;
        Step();
    }
    EXPECT_NEAR(mover.transform().position().x, 6, 1e-3f);
    EXPECT_EQ(Heard(mover), (physicstest::Lines{"enter Gate", "exit Gate"}));
    EXPECT_EQ(Heard(gate), (physicstest::Lines{"enter Mover", "exit Mover"}));
    // A kinematic body and a static wall neither block each other nor report a collision, even
    // though the mover passes right through.
    EXPECT_TRUE(Heard(wall).empty());
}

TEST_F(RigidbodyTest, ColliderEnabledRightAfterAMoveSitsOnTheBodyNotWhereTheStepLeftIt) {
    // The creature's body turns its collider back on at the end of the trip home, in the
    // frame its transform jumped; the shape must follow the transform, not the lagging body.
    for (BodyType type : {BodyType::Kinematic, BodyType::Dynamic}) {
        GameObject& mover = Ball("Mover", {0, 0, 0}, {}, 0.25f, type);
        auto* circle = mover.GetComponent<engine::CircleCollider>();
        Step();
        circle->SetEnabled(false);
        // The move happens while the collider is off and before the next step, so the body has not
        // caught up when the shape is enabled again.
        mover.transform().localPosition = {3, 1, 0};
        circle->SetEnabled(true);
        Step();
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Linecast({3, -1, 0}, {3, 3, 0}, engine::kAllLayers, hit)) << static_cast<int>(type);
        // The circle's lowest point is 1 - 0.25 = 0.75, met by a cast coming from below.
        EXPECT_NEAR(hit.point.y, 0.75f, 1e-3f) << static_cast<int>(type);
        // The object is removed and a step is run, so the first mover cannot answer the cast meant
        // for the second.
        world().Destroy(mover);
        Step();
    }
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnes) {
    GameObject& pusher = Ball("Pusher", {0, 0, 0}, {}, 0.5f, BodyType::Kinematic);
    GameObject& ball = Ball("Ball", {1.5f, 0, 0}, {});
    for (int i = 0; i < 30; ++i) {
        pusher.transform().localPosition.x += 0.1f;
        Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 3, 1e-3f);
    // The centres are at least 0.5 + 0.25 = 0.75 apart while touching. With the pusher at 3 the
    // ball is near 3.75 or further, and 3.7 leaves room for slight overlap.
    EXPECT_GT(ball.transform().position().x, 3.7f);
    EXPECT_EQ(Heard(ball), physicstest::Lines{"hit Pusher"});
}

TEST_F(RigidbodyTest, GravityOnlyWhenAsked) {
    GameObject& floating = Ball("Floating", {0, 0, 0}, {});
    GameObject& falling = Ball("Falling", {5, 0, 0}, {});
    falling.GetComponent<Rigidbody>()->SetGravityScale(1);
    Step(60);
    EXPECT_EQ(floating.transform().position().y, 0);
    // Free fall for one second is 0.5 * 9.81 = 4.905. Updating the velocity before the position,
    // as Box2D does, gives about 4.99 over 60 steps, which the tolerance covers.
    EXPECT_NEAR(falling.transform().position().y, -0.5f * 9.81f, 0.2f);
}

}  // namespace
