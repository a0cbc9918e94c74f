#pragma once
#include <optional>
#include <span>
#include <vector>

#include "tools/solver/ConvexPolygon.h"

namespace tools {

/// A route for the body's centre and what it will do to the rope.
struct PlannedPath {
    std::vector<engine::Vec2> points;  // from the start to the goal
    float length = 0;
    /// Rope points expected when the body arrives, if it set out with a straight rope.
    int ropePoints = 2;
};

/// Shortest routes for a round body among convex obstacles: a visibility graph over the
/// obstacles grown by the body's clearance, searched with A*. A route may be held to a
/// rope-point budget: bends around obstacles cost rope points, so a tighter budget trades
/// length for fewer turns.
class PathPlanner {
public:
    /// `clearance`: the body's radius plus the safety margin kept from every obstacle.
    PathPlanner(std::span<const ConvexPolygon> obstacles, float clearance);

    bool IsFree(engine::Vec2 p) const;
    /// Whether the body's centre can go straight from `a` to `b`.
    bool IsVisible(engine::Vec2 a, engine::Vec2 b) const;
    /// The nearest free point (itself when free); used when the body was pushed into the margin.
    engine::Vec2 NearestFree(engine::Vec2 p) const;

    /// `ropeBudget` 0 means no budget. None when the goal cannot be reached at all; when
    /// no route meets the budget, the one with the fewest rope points.
    std::optional<PlannedPath> Plan(engine::Vec2 from, engine::Vec2 to, int ropeBudget = 0) const;

    /// Rope points expected from the turns of `path`, starting with a straight rope.
    static int PredictRopePoints(std::span<const engine::Vec2> path);

    std::size_t nodeCount() const { return nodes_.size(); }

private:
    std::optional<PlannedPath> Search(engine::Vec2 from, engine::Vec2 to, float turnCost) const;
    std::vector<int> VisibleNodes(engine::Vec2 p) const;

    std::vector<ConvexPolygon> grown_;
    float clearance_;
    std::vector<engine::Vec2> nodes_;
    std::vector<std::vector<int>> edges_;  // visibility between nodes
};

}  // namespace tools
