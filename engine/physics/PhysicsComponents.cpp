/*
 * Ties the physics component types to the names they are registered under. A new collider type
 * needs its own line here to be nameable; the base Collider is not registered, having no shapes.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<CircleCollider>("CircleCollider");
    ComponentRegistry::Register<PolygonCollider>("PolygonCollider");
    ComponentRegistry::Register<ChainCollider>("ChainCollider");
}

}  // namespace engine
