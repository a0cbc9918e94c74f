#pragma once

namespace engine {
class World;
}

namespace app {

/// Registers every component type and the two scenes of the game: "Loading" (boot and
/// loading bar) and "Game" (level flow and HUD), built from their packaged templates.
void RegisterGameScenes(engine::World& world);

}  // namespace app
