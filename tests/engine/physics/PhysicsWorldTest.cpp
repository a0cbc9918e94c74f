/*
 * Checks what a physics step does to bodies and the components on them, and what line queries find
 * among the colliders. A test builds balls and walls with the scene helpers, advances them with
 * Step, and then compares the lines Heard returns for an object with the expected callbacks, in
 * order. Positions, velocities and Linecast results show the state the steps left behind. The
 * Linecast fixture queries a fixed row of colliders without stepping at all. The last tests feed
 * in infinite, NaN or oversized values and read the captured log to see that the object was
 * reported while other bodies kept moving.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/physics/ChainCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/platform/PlatformLog.h"
#include "engine/physics/PolygonCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;
using physicstest::Lines;

class PhysicsWorldTest : public ::testing::Test, protected physicstest::Scene {};

TEST_F(PhysicsWorldTest, TriggerEnterAndExitReachBothSidesOnceAfterTheStep) {
    // 6 units/s is 0.1 per step: the ball crosses the gate (x 1.5…2.5) in about 15 steps.
    GameObject& ball = Ball("Ball", {0, 0, 0}, {6, 0, 0});
    GameObject& gate = Wall("Gate", {2, 0, 0}, {1, 1, 1}, true);
    // Records the position from inside the callback, because the log lines alone could not show
    // whether the transform was updated before or after the callbacks ran.
    struct SeesMovedBall : engine::Component {
        float xAtEnter = 0;
        void OnTriggerEnter(Collider&) override { xAtEnter = transform().position().x; }
    };
    auto& probe = ball.AddComponent<SeesMovedBall>();

    // Sixty steps of 0.1 carry the ball to about x 6, well past the gate, so both the enter and
    // the exit fall inside the run.
    Step(60);
    EXPECT_EQ(Heard(ball), (Lines{"enter Gate", "exit Gate"}));
    EXPECT_EQ(Heard(gate), (Lines{"enter Ball", "exit Ball"}));
    // The transform already shows the step that found the overlap.
    EXPECT_GT(probe.xAtEnter, 1.25f);
    EXPECT_GT(ball.transform().position().x, 3.0f);
}

// Box2D does not allow bodies to be created while its world is stepping, so adding a collider from
// a callback works only if callbacks are held back until the step has ended.
TEST_F(PhysicsWorldTest, CallbacksMayChangeTheWorldBecauseTheStepIsOver) {
    GameObject& ball = Ball("Ball", {0, 0, 0}, {6, 0, 0});
    Wall("Gate", {1, 0, 0}, {0.5f, 1, 1}, true);
    struct DropsABlock : engine::Component {
        void OnTriggerEnter(Collider&) override {
            GameObject& block = gameObject().world().CreateGameObject("Block");
            block.transform().localPosition = {0, 5, 0};
            block.AddComponent<BoxCollider>();
        }
    };
    ball.AddComponent<DropsABlock>();
    // The gate starts at x 0.75 and thirty steps move the ball about 3 units, so the enter has
    // fired and the ball has left the line x = 0 that is cast below. Only the new block, around y
    // 5, can be hit.
    Step(30);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 10, 0}, engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider->name(), "Block");
}

TEST_F(PhysicsWorldTest, SolidWallStopsTheBallAndReportsOneCollision) {
    GameObject& ball = Ball("Ball", {0, 0, 0}, {6, 0, 0});
    GameObject& wall = Wall("Wall", {2, 0, 0}, {1, 4, 1});
    Step(60);
    EXPECT_EQ(Heard(ball), Lines{"hit Wall"});
    EXPECT_EQ(Heard(wall), Lines{"hit Ball"});
    EXPECT_NEAR(ball.transform().position().x, 1.25f, 0.02f);
    EXPECT_NEAR(ball.GetComponent<engine::Rigidbody>()->velocity().x, 0, 1e-3f);
}

// The ball lies at z 2 and the wall at z 0, yet they collide, since the simulation works in x and
// y only. The contact point gets its z from the ball that hears of it.
TEST_F(PhysicsWorldTest, CollisionTellsTheOtherSideContactPointAndApproachSpeed) {
    GameObject& ball = Ball("Ball", {0, 0, 2}, {6, 0, 0});
    Wall("Wall", {2, 0, 0}, {1, 4, 1});
    struct Keeps : engine::Component {
        engine::Collision last;
        // Copies the collision so that it can be examined after the steps.
        void OnCollisionEnter(engine::Collision& c) override { last = c; }
    };
    auto& seen = ball.AddComponent<Keeps>();
    Step(60);
    ASSERT_TRUE(seen.last.gameObject);
    EXPECT_EQ(seen.last.gameObject->name, "Wall");
    EXPECT_EQ(seen.last.collider, seen.last.gameObject->GetComponent<Collider>());
    // The solver has stopped the ball by the time callbacks run, so the 6 has to be the speed from
    // before the impact.
    EXPECT_NEAR(seen.last.relativeVelocity.x, 6, 1e-3f);
    ASSERT_FALSE(seen.last.contacts.empty());
    EXPECT_NEAR(seen.last.contacts[0].x, 1.5f, 0.02f);
    EXPECT_EQ(seen.last.contacts[0].z, 2);
}

TEST_F(PhysicsWorldTest, TriggerTurnedSolidOnEnterThrowsTheBallBack) {
    // As an item does when the player first touches it.
    GameObject& ball = Ball("Ball", {0, 0, 0}, {6, 0, 0});
    GameObject& item = Wall("Item", {2, 0, 0}, {1, 4, 1}, true);
    // Full bounciness is what turns the velocity negative. Without it the ball would come to rest
    // against the item, and the checks on its direction would fail.
    item.GetComponent<Collider>()->SetBounciness(1);
    struct Solidify : engine::Component {
        // The switch happens after the step that found the overlap, so the solid contact can only
        // be found by a later step. That is why "hit" follows "enter" in both logs.
        void OnTriggerEnter(Collider&) override { GetComponent<Collider>()->SetTrigger(false); }
    };
    item.AddComponent<Solidify>();
    Step(60);
    // No exit for the overlap that ended by the switch; the solid contact follows.
    EXPECT_EQ(Heard(ball), (Lines{"enter Item", "hit Item"}));
    EXPECT_EQ(Heard(item), (Lines{"enter Ball", "hit Ball"}));
    EXPECT_LT(ball.GetComponent<engine::Rigidbody>()->velocity().x, 0);
    EXPECT_LT(ball.transform().position().x, 1.5f);
}

TEST_F(PhysicsWorldTest, DisabledColliderIsOutOfTheSimulationUntilEnabled) {
    GameObject& ball = Ball("Ball", {0, 0, 0}, {6, 0, 0});
    GameObject& wall = Wall("Wall", {2, 0, 0}, {1, 4, 1});
    auto* box = wall.GetComponent<BoxCollider>();
    box->SetEnabled(false);
    RaycastHit hit;
    // The segment starts at the ball's own centre, so this also expects that a collider containing
    // the start point is not reported.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {5, 0, 0}, engine::kAllLayers, hit));
    Step(60);
    EXPECT_TRUE(Heard(ball).empty());
    EXPECT_GT(ball.transform().position().x, 5.0f);

    // Enabling must reach the queries at once, with no step in between. The ball is near x 6 by
    // now, beyond the segment's end, so the wall alone decides the result.
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {5, 0, 0}, engine::kAllLayers, hit));
    // The box itself is still enabled here; an inactive object takes its colliders out of the
    // queries all the same.
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {5, 0, 0}, engine::kAllLayers, hit));
}

TEST_F(PhysicsWorldTest, ObjectDestroyedByAnEarlierCallbackHearsNothingMore) {
    // The ball reaches both gates in the same step; whichever it hears of first is the
    // one it keeps, and it destroys the other.
    GameObject& ball = Ball("Ball", {0, 0, 0}, {6, 0, 0});
    // The gates mirror each other about y = 0, leaving a gap from -0.05 to 0.05. The ball reaches
    // 0.25 to each side, so it meets both corners at the same x and therefore in the same step.
    GameObject& gateA = Wall("GateA", {1, 0.3f, 0}, {0.5f, 0.5f, 1}, true);
    GameObject& gateB = Wall("GateB", {1, -0.3f, 0}, {0.5f, 0.5f, 1}, true);
    // What a gate heard, kept past its destruction.
    struct KeepsLog : engine::Component {
        physicstest::ContactLog* log = nullptr;
        // Shared with the test body, so the copied lines outlive the component and its gate.
        std::shared_ptr<Lines> out;
        void OnDestroy() override { *out = log->lines; }
    };
    // The "unset" line tells two cases apart: it stays if OnDestroy never ran, while an empty list
    // means that it ran and the gate had heard nothing.
    auto heardByA = std::make_shared<Lines>(Lines{"unset"}), heardByB = std::make_shared<Lines>(Lines{"unset"});
    for (auto [gate, out] : {std::pair{&gateA, heardByA}, std::pair{&gateB, heardByB}}) {
        auto& keeps = gate->AddComponent<KeepsLog>();
        keeps.log = gate->GetComponent<physicstest::ContactLog>();
        keeps.out = out;
    }
    struct DestroysTheOther : engine::Component {
        void OnTriggerEnter(Collider& other) override {
            auto& world = gameObject().world();
            world.Destroy(*world.Find(other.name() == "GateA" ? "GateB" : "GateA"));
        }
    };
    ball.AddComponent<DestroysTheOther>();
    Step(60);
    Lines heard = Heard(ball);
    // Stops the test before heard[0] is read from a list that may be empty. Two lines also mean
    // that the destroyed gate produced neither an enter nor an exit on the ball.
    ASSERT_EQ(heard.size(), 2u) << ::testing::PrintToString(heard);
    const bool keptA = heard[0] == "enter GateA";
    EXPECT_EQ(heard, (Lines{keptA ? "enter GateA" : "enter GateB", keptA ? "exit GateA" : "exit GateB"}));
    // The destroyed gate heard nothing, not even of the step that found it.
    EXPECT_TRUE((keptA ? heardByB : heardByA)->empty());
    // Only the surviving gate can still be asked directly; the log of the other went with its
    // object, hence the copy.
    EXPECT_EQ(Heard(keptA ? gateA : gateB), (Lines{"enter Ball", "exit Ball"}));
}

TEST_F(PhysicsWorldTest, IgnoredLayerPairPassesThrough) {
    constexpr int kGhost = 8, kWalls = 9;
    GameObject& ball = Ball("Ball", {0, 0, 0}, {6, 0, 0});
    ball.layer = kGhost;
    Wall("Wall", {2, 0, 0}, {1, 4, 1}).layer = kWalls;
    // Set as (8, 9) and read back as (9, 8), because the rule belongs to the pair and not to an
    // order. The layers are assigned after the helpers have built the colliders, so the filter has
    // to honour a layer set late.
    Physics::Of(world()).IgnoreLayerCollision(kGhost, kWalls);
    EXPECT_TRUE(Physics::Of(world()).GetIgnoreLayerCollision(kWalls, kGhost));
    Step(60);
    EXPECT_TRUE(Heard(ball).empty());
    EXPECT_GT(ball.transform().position().x, 5.0f);
}

// Lays colliders along the x axis: Trigger from 0.75 to 1.25 on layer 4, Near from 1.5 to 2.5 on
// layer 3, Far from 3.5 to 4.5 on layer 4, and Fence, a line without thickness, at 6 on layer 5.
// Trigger and Far share a layer so that the mask and the trigger setting can be told apart.
class LinecastTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        Wall("Near", {2, 0, 0}, {1, 1, 1}).layer = 3;
        Wall("Far", {4, 0, 0}, {1, 1, 1}).layer = 4;
        Wall("Trigger", {1, 0, 0}, {0.5f, 1, 1}, true).layer = 4;
        GameObject& fence = world().CreateGameObject("Fence");
        fence.layer = 5;
        fence.AddComponent<engine::ChainCollider>().SetPoints({{6, -1}, {6, 1}}, false);
    }
};

TEST_F(LinecastTest, FindsTheClosestColliderOnTheMaskedLayers) {
    struct Case {
        Vec3 from, to;
        // Bit n admits layer n, so 1u << 4 | 1u << 5 admits Trigger, Far and Fence. With triggers
        // ignored the first of these from x 0 is Far, at 3.5.
        engine::LayerMask mask;
        engine::QueryTriggers triggers;
        const char* hit;  // null: nothing
        float x;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, engine::kAllLayers, engine::QueryTriggers::Collide, "Trigger", 0.75f},
        {{0, 0, 0}, {10, 0, 0}, engine::kAllLayers, engine::QueryTriggers::Ignore, "Near", 1.5f},
        {{0, 0, 0}, {10, 0, 0}, 1u << 4 | 1u << 5, engine::QueryTriggers::Ignore, "Far", 3.5f},
        {{0, 0, 0}, {10, 0, 0}, 1u << 5, engine::QueryTriggers::Collide, "Fence", 6},
        {{10, 0, 0}, {0, 0, 0}, 1u << 5, engine::QueryTriggers::Collide, "Fence", 6},  // chains block both ways
        {{10, 0, 0}, {0, 0, 0}, 1u << 4, engine::QueryTriggers::Collide, "Far", 4.5f},
        {{0, 0, 0}, {1.4f, 0, 0}, 1u << 3, engine::QueryTriggers::Collide, nullptr, 0},  // stops short
        {{0, 0, 0}, {0, 0, 5}, engine::kAllLayers, engine::QueryTriggers::Collide, nullptr, 0},  // along z only
        {{0, 0, 0}, {10, 0, 0}, 1u << 7, engine::QueryTriggers::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Linecast(c.from, c.to, c.mask, hit, c.triggers);
        SCOPED_TRACE(c.hit ? c.hit : "nothing");
        ASSERT_EQ(found, c.hit != nullptr);
        // Nothing in hit is checked after a miss.
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_NEAR(hit.point.x, c.x, 1e-3f);
        // The casts that hit run along the x axis, so the difference in x is the whole distance.
        // For Trigger that is 0.75, and over a segment of 10 the fraction is 0.075.
        EXPECT_NEAR(hit.distance, std::abs(c.x - c.from.x), 1e-3f);
        EXPECT_NEAR(hit.fraction, hit.distance / Vec3::Distance(c.from, c.to), 1e-4f);
        // The normal points back towards the start of the cast: -1 when coming from x 0, 1 when
        // coming from x 10.
        EXPECT_NEAR(hit.normal.x, c.from.x < c.x ? -1 : 1, 1e-4f);
    }
}

TEST_F(LinecastTest, AllListsEachColliderOnceNearestFirst) {
    auto hits = Physics::LinecastAll({0, 0, 1}, {10, 0, 1}, engine::kAllLayers);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->name());
    EXPECT_EQ(names, (Lines{"Trigger", "Near", "Far", "Fence"}));
    // The hit keeps the z of the segment, 1, although Near itself is placed at z 0.
    EXPECT_EQ(hits[1].point.z, 1);
}

// Scale 2 makes the square's half side 1, and the 45 degree turn puts a corner at -√2, about
// -1.414. Ignoring the rotation would give -1, and ignoring the scale about -0.707.
TEST_F(LinecastTest, RotatedAndScaledObjectsCastWhereTheyAre) {
    GameObject& post = world().CreateGameObject("Post");
    post.transform().localPosition = {0, 5, 0};
    post.transform().localScale = {2, 2, 1};
    post.transform().RotateZ(45);
    post.AddComponent<engine::PolygonCollider>();  // unit square, now a diamond of half-diagonal √2
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({-5, 5, 0}, {0, 5, 0}, engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider->name(), "Post");
    EXPECT_NEAR(hit.point.x, -std::sqrt(2.0f), 1e-3f);
}

}  // namespace

namespace {

using engine::PhysicsLimits;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One case: the name is also given to the game object and is expected in the log, and a case
// spoils just one of the position, scale or box size.
struct BadBody {
    const char* name;
    Vec3 position;
    Vec3 scale;
    Vec3 boxSize;
};
// Test output names the case, not its bytes.
void PrintTo(const BadBody& c, std::ostream* os) { *os << c.name; }

class PhysicsLimitsTest : public ::testing::TestWithParam<BadBody>, protected physicstest::Scene {};

// Each of these once aborted in Box2D's asserts; now the object is reported and left out
// while the rest of the world goes on.
TEST_P(PhysicsLimitsTest, BadValuesAreReportedAndLeftOut) {
    const BadBody& c = GetParam();
    engine::PlatformLog::ScopedCapture log;
    GameObject& bad = world().CreateGameObject(c.name);
    bad.transform().localPosition = c.position;
    bad.transform().localScale = c.scale;
    bad.AddComponent<engine::Rigidbody>();
    bad.AddComponent<BoxCollider>().SetSize(c.boxSize);
    GameObject& ball = Ball("Ball", {0, 0, 0}, {6, 0, 0});
    Step(10);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, std::string(c.name) + ": "));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "left out of the simulation"));
    EXPECT_GT(ball.transform().position().x, 0.5f);  // the sane body still moves
    RaycastHit hit;
    EXPECT_FALSE(Physics::Of(world()).Linecast({-5, 5, 0}, {5, 5, 0}, engine::kAllLayers, hit));  // nothing of it is there
    // Bad end points are the caller's values and not a body's, and a query given them must answer
    // with no hit.
    EXPECT_FALSE(Physics::Of(world()).Linecast({kNaN, 0, 0}, {1, 0, 0}, engine::kAllLayers, hit));
    EXPECT_FALSE(Physics::Of(world()).Linecast({0, 0, 0}, {1e20f, 0, 0}, engine::kAllLayers, hit));
}

// The last argument names each case after its own text, so the names must stay unique and free of
// spaces or punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsLimitsTest,
    ::testing::Values(BadBody{"FarAway", {1e20f, 0, 0}, {1, 1, 1}, {1, 1, 1}},
                      BadBody{"Infinite", {kInf, 0, 0}, {1, 1, 1}, {1, 1, 1}},
                      BadBody{"NotANumber", {0, kNaN, 0}, {1, 1, 1}, {1, 1, 1}},
                      BadBody{"HugeScale", {0, 5, 0}, {1e20f, 1e20f, 1}, {1, 1, 1}},
                      BadBody{"HugeBox", {0, 5, 0}, {1, 1, 1}, {1e20f, 1, 1}},
                      BadBody{"WiderThanTheLimit", {0, 5, 0}, {1, 1, 1}, {2 * PhysicsLimits::kMaxExtent, 1, 1}},
                      BadBody{"NaNBox", {0, 5, 0}, {1, 1, 1}, {kNaN, 1, 1}}),
    [](const ::testing::TestParamInfo<BadBody>& test) { return std::string(test.param.name); });

TEST_F(PhysicsWorldTest, BodyMovedByCodeBeyondTheLimitsIsLeftOut) {
    engine::PlatformLog::ScopedCapture log;
    GameObject& ball = Ball("Runaway", {0, 0, 0}, {0, 0, 0});
    // Lets the body join the simulation with good values first, so the bad ones arrive at a body
    // that is already running.
    Step(2);
    ball.transform().localPosition = {kNaN, 0, 0};
    ball.GetComponent<engine::Rigidbody>()->SetVelocity({kInf, 0, 0});
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Runaway: velocity is not finite, ignored"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Runaway: rigidbody position"));
    // The two bad values end differently: the velocity is merely ignored, while the position takes
    // the body out, which the collider shows by having no rigidbody attached.
    EXPECT_EQ(ball.GetComponent<engine::CircleCollider>()->attachedRigidbody(), nullptr);
}

}  // namespace
