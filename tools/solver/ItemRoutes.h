#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "tools/solver/PathPlanner.h"
#include "tools/solver/SceneView.h"

namespace tools {

/// Routes from the body to the items on the board, planned as a player would plan them.
/// The bot steers along them; a hint shows one.
class ItemRoutes {
public:
    /// Kept between the body and every obstacle, on top of the body's radius, in body radii.
    static constexpr float kMargin = 0.45f;

    struct Choice {
        PlannedPath path;
        engine::Ref<engine::GameObject> item;
    };

    /// The planner for the level `view` was captured from; with `mindHazards` it keeps
    /// well clear of the saws.
    static PathPlanner PlannerFor(const engine::GameObject& level, const SceneView& view, bool mindHazards);
    /// The shortest route from the body to an item, ending at the item's middle, within
    /// `ropeBudget` (0: no budget) where one fits; none when no item can be reached.
    static std::optional<Choice> Nearest(const PathPlanner& planner, const SceneView& view, int ropeBudget);
};

}  // namespace tools
