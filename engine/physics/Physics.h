#pragma once
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class World;

/// Entry points to the physics of the current world.
class Physics {
public:
    /// The world's simulation, made on first use and stepped before each frame's updates;
    /// it lives as long as the world.
    static PhysicsWorld& Of(World& world);

    static bool Linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit,
                         QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> LinecastAll(Vec3 from, Vec3 to, LayerMask mask,
                                               QueryTriggers triggers = QueryTriggers::Collide);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace engine
