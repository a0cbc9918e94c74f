#pragma once

namespace engine {

/// Makes the rigid body and colliders nameable in templates. Call once at start-up.
void RegisterPhysicsComponents();

}  // namespace engine
