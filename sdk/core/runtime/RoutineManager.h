#pragma once
// The host of timed routines that belong to no scene.
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "sdk/core/foundation/SingletonBehaviour.h"

namespace BrenmoorGames::Toolkin {

class RoutineManager final : public SingletonBehaviour<RoutineManager> {
public:
    /// Starts the routine on the manager (made on first use); an empty handle once the app
    /// is shutting down or when the routine finished at once. Main thread.
    static engine::RoutineHandle Start(engine::Routine routine);
    static void Stop(engine::RoutineHandle handle);
};

}  // namespace BrenmoorGames::Toolkin
