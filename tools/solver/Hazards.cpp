/*
 * Finds the saws under a level as world-space circles and wraps each in a wider polygon to stay
 * out of.
 */
#include "tools/solver/Hazards.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CircleCollider.h"
#include "game/rope/Saw.h"

namespace tools {

std::vector<Hazards::Circle> Hazards::Saws(const engine::GameObject& level) {
    std::vector<Circle> out;
    for (const game::Saw* saw : level.GetComponentsInChildren<game::Saw>()) {
        const engine::Transform& t = saw->transform();
        const auto* circle = saw->GetComponent<engine::CircleCollider>();
        const engine::Vec3 s = t.lossyScale();
        // The larger axis scale counts: a 0.5 radius scaled by (2, -3) becomes 1.5. Without a
        // circle collider the radius is 0.5, unscaled.
        const float radius = circle ? circle->radius() * std::max(std::abs(s.x), std::abs(s.y)) : 0.5f;
        const engine::Vec2 centre = circle ? t.TransformPoint(circle->center()).xy() : t.position().xy();
        out.push_back({centre, radius});
    }
    return out;
}

std::vector<ConvexPolygon> Hazards::KeepOut(const engine::GameObject& level) {
    std::vector<ConvexPolygon> out;
    // A saw of radius 1 gets an outline whose edges lie 1.7 from its centre.
    for (const Circle& saw : Saws(level)) out.push_back(ConvexPolygon::AroundCircle(saw.centre, saw.radius * (1 + kSawMargin)));
    return out;
}

bool Hazards::IsHazard(const engine::GameObject& object) { return object.GetComponent<game::Saw>() != nullptr; }

}  // namespace tools
