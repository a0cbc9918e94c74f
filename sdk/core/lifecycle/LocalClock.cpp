/*
 * Gets local time by adding the C library's current UTC offset to the engine's time.
 */
#include "sdk/core/lifecycle/LocalClock.h"

#include <ctime>

#include "engine/time/WallClock.h"

namespace BrenmoorGames::Toolkin {

LocalClock::time_point LocalClock::now() {
    const auto utc = engine::WallClock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Adding to `utc`, not `seconds`, keeps fractions; at UTC+2, tm_gmtoff is 7200, so 10:00
    // becomes 12:00.
    return time_point(utc.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace BrenmoorGames::Toolkin
