#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Collider;

/// A solid contact between two bodies, as told to each side after the physics step.
struct Collision {
    Ref<GameObject> gameObject;  // the other object
    Collider* collider = nullptr;  // the other object's collider
    Vec3 relativeVelocity{};  // of this object as seen from the other, at first touch
    std::vector<Vec3> contacts;
};

}  // namespace engine
