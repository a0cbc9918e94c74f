#pragma once
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace tools {

/// A convex outline in the x–y plane, counter-clockwise. What the planner keeps clear of.
class ConvexPolygon {
public:
    ConvexPolygon() = default;
    /// Takes the convex hull of `points`, so any order and stray inner points are fine.
    explicit ConvexPolygon(std::span<const engine::Vec2> points);
    /// A regular polygon around a circle (its edges touch the circle from outside).
    static ConvexPolygon AroundCircle(engine::Vec2 center, float radius, int sides = 12);
    /// A thin quad along a segment, `halfWidth` to each side.
    static ConvexPolygon AlongSegment(engine::Vec2 a, engine::Vec2 b, float halfWidth);

    const std::vector<engine::Vec2>& points() const { return points_; }
    bool empty() const { return points_.size() < 3; }

    /// Grown outwards by `distance`, corners rounded with arcs of at most 45°.
    ConvexPolygon Inflated(float distance) const;
    /// Strictly inside (points on the outline are outside).
    bool Contains(engine::Vec2 p, float tolerance = 1e-4f) const;
    /// Whether the segment passes through the inside; touching the outline does not count.
    bool Crosses(engine::Vec2 a, engine::Vec2 b, float tolerance = 1e-4f) const;
    /// Distance from `p` to the outline (0 inside).
    float DistanceTo(engine::Vec2 p) const;

private:
    /// Edge normals, each edge's extent along its normal, and the bounding box: what every
    /// test needs, worked out once because the planner asks about a polygon many times.
    void Measure();

    std::vector<engine::Vec2> points_;
    struct Axis {
        engine::Vec2 normal;
        float lo, hi;
    };
    std::vector<Axis> axes_;
    engine::Vec2 min_{}, max_{};
};

}  // namespace tools
