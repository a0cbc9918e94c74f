// One frame of a classic level whose rope is near its point limit (the warning colour is
// tweened every frame, both linecasts run), against a raw Box2D step of the same shapes,
// measured in the same run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "LevelScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"

namespace {

using bench::kFrame;
using bench::LevelScene;

/// The level's shapes in a bare Box2D world: static boxes and circles, the body as a
/// moving circle and the item as a sensor.
std::unique_ptr<b2World> RawWorldOf(engine::GameObject& level) {
    auto world = std::make_unique<b2World>(b2Vec2{0, 0});
    for (auto* collider : level.GetComponentsInChildren<engine::Collider>()) {
        const engine::Transform& t = collider->transform();
        const engine::Vec3 p = t.position();
        const bool moving = collider->attachedRigidbody() != nullptr;
        b2BodyDef def;
        def.type = moving ? b2_dynamicBody : b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = t.rotation().EulerZ() * engine::kDegToRad;
        b2Body* body = world->CreateBody(&def);
        if (moving) body->SetLinearVelocity({3, 2});
        b2FixtureDef fixture;
        fixture.isSensor = collider->isTrigger();
        fixture.density = 1;
        b2PolygonShape box;
        b2CircleShape circle;
        if (auto* b = dynamic_cast<engine::BoxCollider*>(collider)) {
            box.SetAsBox(b->size().x / 2, b->size().y / 2, {b->center().x, b->center().y}, 0);
            fixture.shape = &box;
        } else if (auto* c = dynamic_cast<engine::CircleCollider*>(collider)) {
            circle.m_radius = c->radius();
            fixture.shape = &circle;
        } else {
            continue;
        }
        body->CreateFixture(&fixture);
    }
    return world;
}

void BM_ClassicLevelFrameNearRopeLimit(benchmark::State& state) {
    LevelScene scene;
    for (auto _ : state) {
        scene.world().Step(kFrame);
        if (!scene.RopeNearLimit()) {
            state.SkipWithError("the rope fell below its limit less 5 points: not the frame this measures");
            break;
        }
    }
    state.counters["ropePoints"] = scene.ropePoints();
    state.counters["limit"] = scene.limit();
}
BENCHMARK(BM_ClassicLevelFrameNearRopeLimit)->Unit(benchmark::kMicrosecond);

void BM_RawBox2DStepOfTheSameShapes(benchmark::State& state) {
    LevelScene scene;
    auto world = RawWorldOf(scene.level());
    for (auto _ : state) world->Step(kFrame, 8, 3);
    state.counters["bodies"] = world->GetBodyCount();
}
BENCHMARK(BM_RawBox2DStepOfTheSameShapes)->Unit(benchmark::kMicrosecond);

}  // namespace
