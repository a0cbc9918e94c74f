/*
 * Forwards static calls to the simulation of the current world. Each call looks that world up
 * afresh through Of, so nothing is cached here and a change of current world counts from the next
 * call.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace engine {

PhysicsWorld& Physics::Of(World& world) { return world.GetSystem<PhysicsWorld>(); }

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
