/*
 * Forwards routines to the shared manager; when there is no instance, Start drops the routine and
 * returns an empty handle, and Stop does nothing.
 */
#include "sdk/core/runtime/RoutineManager.h"

namespace BrenmoorGames::Toolkin {

engine::RoutineHandle RoutineManager::Start(engine::Routine routine) {
    auto* manager = Instance();
    return manager ? manager->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

void RoutineManager::Stop(engine::RoutineHandle handle) {
    if (auto* manager = Instance()) manager->StopRoutine(handle);
}

}  // namespace BrenmoorGames::Toolkin
