#pragma once
#include "engine/math/Math.h"

namespace engine {

class Collider;

/// Where a line or ray first meets a collider.
struct RaycastHit {
    Vec3 point{};   // z follows the cast line
    Vec3 normal{};  // in the x–y plane, pointing back towards the start
    Collider* collider = nullptr;
    float distance = 0;  // world units from the start
    float fraction = 0;  // 0 at the start, 1 at the end of the cast
};

/// Whether casts report trigger colliders.
enum class QueryTriggers { Collide, Ignore };

}  // namespace engine
