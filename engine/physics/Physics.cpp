#include "engine/physics/Physics.h"

#include <memory>

#include "engine/core/World.h"

namespace engine {

PhysicsWorld& Physics::Of(World& world) {
    static const World* owner = nullptr;
    static std::weak_ptr<PhysicsWorld> current;
    if (auto existing = current.lock(); existing && owner == &world) return *existing;
    // The frame hook holds the only owning handle: the world drops its hooks after its
    // objects, so the simulation outlives every collider and body in it.
    auto created = std::make_shared<PhysicsWorld>(world);
    world.AddFrameHook(FramePhase::BeforeUpdate, created.get(),
                       [created, &world] { created->Simulate(world.clock.deltaTime()); });
    owner = &world;
    current = created;
    return *created;
}

bool Physics::Linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit, QueryTriggers triggers) {
    return Of(World::Current()).Linecast(from, to, mask, hit, triggers);
}

std::vector<RaycastHit> Physics::LinecastAll(Vec3 from, Vec3 to, LayerMask mask, QueryTriggers triggers) {
    return Of(World::Current()).LinecastAll(from, to, mask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Of(World::Current()).IgnoreLayerCollision(layerA, layerB, ignore);
}

}  // namespace engine
