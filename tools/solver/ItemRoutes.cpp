/*
 * Joins the captured scene to the path planner: one method sets up the obstacles and clearance,
 * the other compares the routes to each item.
 */
#include "tools/solver/ItemRoutes.h"

#include "tools/solver/Hazards.h"

namespace tools {

PathPlanner ItemRoutes::PlannerFor(const engine::GameObject& level, const SceneView& view, bool mindHazards) {
    std::vector<ConvexPolygon> obstacles = view.obstacles;
    if (mindHazards)
        for (ConvexPolygon& keepOut : Hazards::KeepOut(level)) obstacles.push_back(std::move(keepOut));
    // A body of radius 0.4 is planned with a clearance of 0.58.
    return PathPlanner(obstacles, view.bodyRadius * (1 + kMargin));
}

std::optional<ItemRoutes::Choice> ItemRoutes::Nearest(const PathPlanner& planner, const SceneView& view, int ropeBudget) {
    std::optional<Choice> best;
    const engine::Vec2 from = planner.NearestFree(view.body);
    for (const SceneView::Item& item : view.items) {
        // Both ends may lie inside a grown obstacle, from where no line would be clear, so each is
        // first moved to a free point.
        auto path = planner.Plan(from, planner.NearestFree(item.position), ropeBudget);
        if (!path) continue;
        path->points.back() = item.position;  // the item itself is no obstacle; aim at its middle
        if (!best || path->length < best->path.length) best = Choice{std::move(*path), item.object};
    }
    return best;
}

}  // namespace tools
