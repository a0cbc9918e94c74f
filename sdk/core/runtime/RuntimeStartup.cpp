/*
 * Registers the managers' Inject functions under their start-up phases. GlobalEventsManager can
 * subscribe to the pause signal before PauseStateManager is created, because that signal is a
 * static member and needs no instance.
 */
#include "sdk/core/runtime/RuntimeStartup.h"

#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/GlobalEventsManager.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/runtime/PauseStateManager.h"

namespace BrenmoorGames::Toolkin {

void AddRuntimeStartupHooks(StartupHooks& hooks) {
    using enum StartupPhase;
    hooks.Add(BeforeFirstSceneLoad, "EngineMainThreadDispatcher", &EngineMainThreadDispatcher::Inject);
    hooks.Add(BeforeFirstSceneLoad, "InternetConnectionManager", &InternetConnectionManager::Inject);
    hooks.Add(BeforeFirstSceneLoad, "GlobalEventsManager", &GlobalEventsManager::Inject);
    hooks.Add(AfterFirstSceneLoad, "PauseStateManager", &PauseStateManager::Inject);
}

}  // namespace BrenmoorGames::Toolkin
