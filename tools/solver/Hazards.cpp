#include "tools/solver/Hazards.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CircleCollider.h"
#include "game/Saw.h"

namespace tools {

std::vector<ConvexPolygon> Hazards::KeepOut(const engine::GameObject& level) {
    std::vector<ConvexPolygon> out;
    for (const game::Saw* saw : level.GetComponentsInChildren<game::Saw>()) {
        const engine::Transform& t = saw->transform();
        const auto* circle = saw->GetComponent<engine::CircleCollider>();
        const engine::Vec3 s = t.lossyScale();
        const float radius = circle ? circle->radius() * std::max(std::abs(s.x), std::abs(s.y)) : 0.5f;
        const engine::Vec2 centre = circle ? t.TransformPoint(circle->center()).xy() : t.position().xy();
        out.push_back(ConvexPolygon::AroundCircle(centre, radius * (1 + kSawMargin)));
    }
    return out;
}

}  // namespace tools
