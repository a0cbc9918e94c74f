/*
 * Captures the level afresh for each request, plans around obstacles and saws, and returns the
 * nearest item's route; the route is empty without a body, an item or a way through.
 */
#include "tools/solver/HintPlanner.h"

#include "tools/solver/ItemRoutes.h"

namespace tools {

game::HintRoute HintPlanner::RouteToNextItem(const engine::GameObject& level) {
    const SceneView view = SceneView::Capture(level);
    if (!view.bodyFound || view.items.empty()) return {};
    const PathPlanner planner = ItemRoutes::PlannerFor(level, view, true);
    // Budget 0 picks by length alone, however much the rope bends.
    auto choice = ItemRoutes::Nearest(planner, view, 0);
    if (!choice) return {};
    // From the body itself, which may stand inside the planner's margin.
    game::HintRoute route{std::move(choice->path.points), view.bodyRadius};
    if (route.points.empty() || route.points.front() != view.body) route.points.insert(route.points.begin(), view.body);
    return route;
}

}  // namespace tools
