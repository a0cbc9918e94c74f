#pragma once
#include "engine/math/Math.h"

namespace engine {

/// An axis-aligned rectangle: `position` is its bottom-left corner.
struct Rect {
    Vec2 position;
    Vec2 size;

    float xMin() const { return position.x; }
    float yMin() const { return position.y; }
    float xMax() const { return position.x + size.x; }
    float yMax() const { return position.y + size.y; }
    Vec2 center() const { return position + size * 0.5f; }
    /// Edges included, so a tap on a button's border counts.
    bool Contains(Vec2 p) const { return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax(); }
    friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace engine
