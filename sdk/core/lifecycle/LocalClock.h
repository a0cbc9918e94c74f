#pragma once
#include <chrono>

namespace BrenmoorGames::Toolkin {

/// The engine's wall clock in the device's time zone, as a time point of the system clock
/// shifted by the current UTC offset: a duration measured across a change of offset includes it.
struct LocalClock {
    using duration = std::chrono::system_clock::duration;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<LocalClock, duration>;
    static constexpr bool is_steady = false;

    static time_point now();
};

}  // namespace BrenmoorGames::Toolkin
