#pragma once

namespace game {

/// Makes the game's component types and layer names known to templates. Idempotent.
void RegisterGameComponents();

}  // namespace game
