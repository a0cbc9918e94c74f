#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "tools/solver/ConvexPolygon.h"

namespace tools {

/// Hand-mode saws, seen as areas the hand keeps well clear of: touching one fails the
/// level, so the planner's usual margin from an obstacle is not enough.
class Hazards {
public:
    /// Kept from a saw's rim on top of the planner's clearance, in saw radii.
    static constexpr float kSawMargin = 0.7f;

    struct Circle {
        engine::Vec2 centre;
        float radius = 0;
    };

    /// The round outline of every saw under `level`, in world space.
    static std::vector<Circle> Saws(const engine::GameObject& level);
    /// A keep-out outline around every saw under `level`.
    static std::vector<ConvexPolygon> KeepOut(const engine::GameObject& level);
    /// Whether `object` is a saw (a player heading straight for an item overlooks it).
    static bool IsHazard(const engine::GameObject& object);
};

}  // namespace tools
