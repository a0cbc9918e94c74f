// One frame of a classic level whose rope is near its point limit (the warning colour is
// tweened every frame, both linecasts run), against a raw Box2D step of the same shapes,
// measured in the same run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "game/Rope.h"
#include "tools/levels/TemplateBoot.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLevel = "Level6";  // one pillar between the mouth and the item

std::filesystem::path Assets() {
    const char* dir = std::getenv("WRAPLING_ASSETS");
    return dir ? dir : WRAPLING_ASSETS_DIR;
}

/// The game scene with the level on screen and its rope filled to a few points below
/// the limit: the earlier wrap points lie behind the pillar as seen from the body and the
/// last one in plain view, so neither wrap rule changes the count from frame to frame.
class LevelScene {
public:
    LevelScene() : prefs_(engine::PlayerPrefs::InMemory()), resources_(Assets()), world_({&prefs_, &resources_}) {
        game::RegisterGameComponents();
        world_.CreateGameObject("Boot").AddComponent<tools::TemplateBoot>(kLevel);
        auto scene = resources_.LoadText("Scenes/Game");
        if (!scene) throw std::runtime_error("no game scene under " + Assets().string());
        world_.Instantiate(nlohmann::json::parse(*scene));
        for (int i = 0; i < 3; ++i) world_.Step(kFrame);
        level_ = game::GameManager::Instance().level.Get();
        if (!level_) throw std::runtime_error(std::string("no level ") + kLevel);
        rope_ = level_->GetComponentInChildren<game::Rope>();
        const engine::Vec3 mouth = rope_->ropePositions.front(), body = rope_->ropePositions.back();
        std::vector<engine::Vec3> points(static_cast<std::size_t>(rope_->maxLineSize - 4), engine::Vec3{0, 6, 0});
        points.front() = mouth;
        points[points.size() - 2] = {-3, -2, 0};
        points.back() = body;
        rope_->ropePositions = points;
        world_.Step(kFrame);
    }

    engine::World& world() { return world_; }
    engine::GameObject& level() { return *level_; }
    int ropePoints() const { return static_cast<int>(rope_->ropePositions.size()); }
    int limit() const { return rope_->maxLineSize; }

private:
    engine::PlayerPrefs prefs_;
    engine::Resources resources_;
    engine::World world_;
    engine::GameObject* level_ = nullptr;
    game::Rope* rope_ = nullptr;
};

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
    for (auto _ : state) scene.world().Step(kFrame);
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
