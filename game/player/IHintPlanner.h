#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace game {

/// The route a hint shows, in world units.
struct HintRoute {
    /// From the body to the item; empty when no item can be reached.
    std::vector<engine::Vec2> points;
    /// The body's radius, which the path is drawn to the scale of.
    float bodyRadius = 0;
};

/// Finds the route a hint shows: from the creature's body to the item it should fetch next.
class IHintPlanner {
public:
    virtual ~IHintPlanner() = default;
    virtual HintRoute RouteToNextItem(const engine::GameObject& level) = 0;
};

}  // namespace game
