#pragma once
// The wall clock of the ad module (show caps, load times), UTC: the engine's, so headless
// caps elapse with the frames. Tests move it by hand, since caps span minutes and survive
// restarts.
#include <chrono>
#include <optional>

#include "engine/time/WallClock.h"

namespace BrenmoorGames::TovaloModule {

class AdClock {
public:
    using Time = std::chrono::system_clock::time_point;

    static Time Now() { return fixed_ ? *fixed_ : engine::WallClock::now(); }
    /// Holds Now() at `time` until Release(). Main thread.
    static void HoldAt(Time time) { fixed_ = time; }
    static void Advance(std::chrono::system_clock::duration by) { fixed_ = Now() + by; }
    static void Release() { fixed_.reset(); }

private:
    static inline std::optional<Time> fixed_;
};

}  // namespace BrenmoorGames::TovaloModule
