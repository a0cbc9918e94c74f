// One fixed physics step and one linecast through a level-sized scene (40 static convex
// and chain colliders, 30 triggers, a kinematic body sweeping through them), against the
// same scene built directly in Box2D, measured in the same run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// RawScene uses this value both to turn a displacement into a velocity and as the step length, so
// the two must stay equal for its mover to land on the path.
constexpr float kStep = 1.0f / 60.0f;
// The obstacle index picks the shape: 0 to 19 are boxes, 20 to 29 triangles and 30 to 39 chains.
// Both scenes split the range the same way.
constexpr int kBoxes = 20, kTriangles = 10, kChains = 10, kTriggers = 30;
// Neighbouring triggers lie about 1.67 apart, while the mover touches one within 0.6 + 0.5 = 1.1,
// so it overlaps at least one trigger at every point of its path.
constexpr float kSweepRadius = 8, kTriggerRadius = 0.6f, kMoverRadius = 0.5f;
const std::vector<Vec2> kTriangle{{-0.6f, -0.5f}, {0.6f, -0.5f}, {0, 0.7f}};
const std::vector<Vec2> kZigzag{{-2, 0}, {-1, 0.8f}, {0, 0}, {1, 0.8f}, {2, 0}};

// Obstacles on a ring outside the sweep, triggers on the sweep itself.
Vec2 Obstacle(int i) {
    // 40 obstacles at 0.157 rad make one full turn. The radius cycles through 12, 14.5, 17 and
    // 19.5; even a chain reaching 2 inwards stays at 10 or more, clear of the mover's outer edge
    // at 8.5.
    float a = static_cast<float>(i) * 0.157f;
    float r = 12 + static_cast<float>(i % 4) * 2.5f;
    return {r * std::cos(a), r * std::sin(a)};
}
Vec2 Trigger(int i) {
    float a = static_cast<float>(i) * 2 * 3.14159265f / kTriggers;
    return {kSweepRadius * std::cos(a), kSweepRadius * std::sin(a)};
}
Vec2 MoverAt(int step) {
    // Each step covers 0.02 * 8 = 0.16 units, so a lap takes about 314 steps and a new trigger
    // comes up roughly every 10.
    float a = static_cast<float>(step) * 0.02f;
    return {kSweepRadius * std::cos(a), kSweepRadius * std::sin(a)};
}
// Casts from inside the field out across the obstacle ring.
std::array<std::pair<Vec3, Vec3>, 64> Rays() {
    std::array<std::pair<Vec3, Vec3>, 64> rays;
    for (int i = 0; i < 64; ++i) {
        // 64 rays at 0.098 rad cover almost a full turn. They end at 22, past the farthest
        // obstacle's reach of 19.5 + 2.
        float a = static_cast<float>(i) * 0.098f;
        rays[static_cast<std::size_t>(i)] = {{std::cos(a), std::sin(a), 0}, {22 * std::cos(a), 22 * std::sin(a), 0}};
    }
    return rays;
}

// ---- the engine's scene -----------------------------------------------------------------

class EngineScene {
public:
    EngineScene() {
        for (int i = 0; i < kBoxes + kTriangles + kChains; ++i) {
            engine::GameObject& go = world_.CreateGameObject("Obstacle");
            Vec2 p = Obstacle(i);
            go.transform().localPosition = {p.x, p.y, 0};
            if (i < kBoxes) go.AddComponent<engine::BoxCollider>().SetSize({1.2f, 0.8f, 1});
            else if (i < kBoxes + kTriangles) go.AddComponent<engine::PolygonCollider>().SetPoints(kTriangle);
            else go.AddComponent<engine::ChainCollider>().SetPoints(kZigzag, false);
        }
        for (int i = 0; i < kTriggers; ++i) {
            engine::GameObject& go = world_.CreateGameObject("Item");
            Vec2 p = Trigger(i);
            go.transform().localPosition = {p.x, p.y, 0};
            auto& circle = go.AddComponent<engine::CircleCollider>();
            circle.SetRadius(kTriggerRadius);
            circle.SetTrigger(true);
        }
        mover_ = &world_.CreateGameObject("Mover");
        Vec2 p = MoverAt(0);
        mover_->transform().localPosition = {p.x, p.y, 0};
        mover_->AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
        mover_->AddComponent<engine::CircleCollider>().SetRadius(kMoverRadius);
    }
    // The constructor leaves the mover at step 0, so the first call goes to step 1. Only the
    // physics is stepped, not the whole world, which keeps other frame work out of the timing.
    void Step() {
        Vec2 p = MoverAt(++step_);
        mover_->transform().localPosition = {p.x, p.y, 0};
        physics().Step();
    }
    engine::PhysicsWorld& physics() { return engine::Physics::Of(world_); }

private:
    engine::World world_;
    engine::GameObject* mover_ = nullptr;
    int step_ = 0;
};

// ---- the same scene in Box2D alone ---------------------------------------------------------

class RawScene {
public:
    // Gravity moves nothing here: the obstacles and triggers are static by default and the mover's
    // gravity scale is 0.
    RawScene() : world_({0, -9.81f}) {
        for (int i = 0; i < kBoxes + kTriangles + kChains; ++i) {
            Vec2 p = Obstacle(i);
            b2BodyDef def;
            def.position = {p.x, p.y};
            b2Body* body = world_.CreateBody(&def);
            if (i < kBoxes) {
                b2PolygonShape box;
                // SetAsBox takes half extents, so this matches the engine scene's 1.2 by 0.8 box.
                box.SetAsBox(0.6f, 0.4f);
                body->CreateFixture(&box, 1);
            } else if (i < kBoxes + kTriangles) {
                std::array<b2Vec2, 3> v;
                for (std::size_t k = 0; k < 3; ++k) v[k] = {kTriangle[k].x, kTriangle[k].y};
                b2PolygonShape triangle;
                triangle.Set(v.data(), 3);
                body->CreateFixture(&triangle, 1);
            } else {
                // Five points give four separate edges, with none from the last point back to the
                // first.
                for (std::size_t k = 0; k + 1 < kZigzag.size(); ++k) {
                    b2EdgeShape edge;
                    edge.SetTwoSided({kZigzag[k].x, kZigzag[k].y}, {kZigzag[k + 1].x, kZigzag[k + 1].y});
                    body->CreateFixture(&edge, 1);
                }
            }
        }
        for (int i = 0; i < kTriggers; ++i) {
            Vec2 p = Trigger(i);
            b2BodyDef def;
            def.position = {p.x, p.y};
            b2CircleShape circle;
            circle.m_radius = kTriggerRadius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.isSensor = true;
            // CreateFixture clones the shape, so the local circle may go out of scope afterwards.
            world_.CreateBody(&def)->CreateFixture(&fixture);
        }
        // Like the engine's kinematic body: a heavy dynamic body led along its path.
        b2BodyDef def;
        // Box2D makes no contacts between a kinematic and a static body, so the mover has to be
        // dynamic to meet the static sensors.
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.fixedRotation = true;
        def.allowSleep = false;
        Vec2 p = MoverAt(0);
        def.position = {p.x, p.y};
        mover_ = world_.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kMoverRadius;
        mover_->CreateFixture(&circle, 1);
    }
    void Step() {
        Vec2 p = MoverAt(++step_);
        // The velocity covers the remaining distance in exactly one step: 0.16 units times 60 is
        // about 9.6 units a second.
        mover_->SetLinearVelocity((1 / kStep) * (b2Vec2(p.x, p.y) - mover_->GetPosition()));
        world_.Step(kStep, 8, 3);
        // Placing the body exactly on the path stops rounding errors from building up over a long
        // run.
        mover_->SetTransform({p.x, p.y}, 0);
    }
    b2World& world() { return world_; }

private:
    b2World world_;
    b2Body* mover_ = nullptr;
    int step_ = 0;
};

struct ClosestHit : b2RayCastCallback {
    b2Fixture* fixture = nullptr;
    b2Vec2 point{};
    // Box2D reports fixtures in no fixed order. Returning the fraction cuts the ray there: after a
    // hit at 0.4 only nearer ones are reported, so the last one stored is the closest. With no
    // hit, the fixture stays null.
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
        fixture = f;
        point = p;
        return fraction;
    }
};

void BM_EngineStep(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_EngineStep);

void BM_RawBox2DStep(benchmark::State& state) {
    RawScene scene;
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_RawBox2DStep);

void BM_EngineLinecast(benchmark::State& state) {
    EngineScene scene;
    auto rays = Rays();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps after 64 casts. The scene is never stepped here, so the mover keeps its
        // starting place for all of them.
        auto& [from, to] = rays[i++ % rays.size()];
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(scene.physics().Linecast(from, to, engine::kAllLayers, hit));
    }
}
BENCHMARK(BM_EngineLinecast);

void BM_RawBox2DRayCast(benchmark::State& state) {
    RawScene scene;
    auto rays = Rays();
    std::size_t i = 0;
    for (auto _ : state) {
        auto& [from, to] = rays[i++ % rays.size()];
        // A new callback for each cast keeps an earlier hit from showing up as the result of a
        // miss.
        ClosestHit hit;
        scene.world().RayCast(&hit, {from.x, from.y}, {to.x, to.y});
        benchmark::DoNotOptimize(hit.fixture);
    }
}
BENCHMARK(BM_RawBox2DRayCast);

}  // namespace
