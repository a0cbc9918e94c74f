#pragma once

namespace game {

/// Makes the game's component types known to templates. Idempotent.
void RegisterGameComponents();

}  // namespace game
