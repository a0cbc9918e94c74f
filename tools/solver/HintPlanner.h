#pragma once
#include "game/player/IHintPlanner.h"

namespace tools {

/// Hints from the solver: the route the bot would steer to the nearest reachable item,
/// clear of the saws, from the body as it stands now.
class HintPlanner final : public game::IHintPlanner {
public:
    game::HintRoute RouteToNextItem(const engine::GameObject& level) override;
};

}  // namespace tools
