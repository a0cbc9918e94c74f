/*
 * Turns pause changes and the app's quit into the one Save event. It listens to PauseStateManager
 * from Awake to OnDestroy.
 */
#include "sdk/core/runtime/GlobalEventsManager.h"

#include "sdk/core/runtime/PauseStateManager.h"

namespace BrenmoorGames::Toolkin {

void GlobalEventsManager::Inject() {
    if (ShuttingDown() || engine::World::Current().FindObjectOfType<GlobalEventsManager>()) return;
    auto& world = engine::World::Current();
    auto& go = world.CreateGameObject(kObjectName);
    world.DontDestroyOnLoad(go);
    go.AddComponent<GlobalEventsManager>();
}

void GlobalEventsManager::Awake() { PauseStateManager::Paused.Subscribe(this, &GlobalEventsManager::OnPausedChanged); }

// The call marked `init` reports no change, so it saves nothing; later calls save on pause and on
// return alike.
void GlobalEventsManager::OnPausedChanged(bool init, bool) {
    if (!init) Save.Raise();
}

void GlobalEventsManager::OnApplicationQuit() {
    Save.Raise();
    SingletonBehaviour::OnApplicationQuit();
}

void GlobalEventsManager::OnDestroy() {
    // Paused is static and outlives this object, so a subscription left behind would call a
    // destroyed manager.
    PauseStateManager::Paused.Unsubscribe(this, &GlobalEventsManager::OnPausedChanged);
    SingletonBehaviour::OnDestroy();
}

}  // namespace BrenmoorGames::Toolkin
