/*
 * Fills the component registry and gives the world a builder for each scene, so that both can
 * later be found by name.
 */
#include "app/GameScenes.h"

#include "app/AppInitialize.h"
#include "app/LevelFlowGate.h"
#include "app/SceneLoadingManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"

namespace app {

void RegisterGameScenes(engine::World& world) {
    game::RegisterGameComponents();
    engine::ComponentRegistry::Register<AppInitialize>(std::string(AppInitialize::kTypeName));
    engine::ComponentRegistry::Register<LevelFlowGate>(std::string(LevelFlowGate::kTypeName));
    engine::ComponentRegistry::Register<SceneLoadingManager>(std::string(SceneLoadingManager::kTypeName));
    // One builder serves both scenes: "Game" instantiates "Scenes/Game". The lambda keeps only the
    // pointer, which stays valid because string literals last for the whole program.
    for (const char* name : {"Loading", "Game"})
        world.RegisterScene(name, [name](engine::World& w, engine::Scene&) {
            w.InstantiateResource(std::string("Scenes/") + name);
        });
}

}  // namespace app
