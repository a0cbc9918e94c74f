/*
 * Starts both loading times at the same instant, so the duration is 0 seconds until EndLoadingTime
 * is moved.
 */
#include "sdk/ads/AdDTO.h"

#include "sdk/ads/AdClock.h"

namespace BrenmoorGames::TovaloModule {

AdDTO::AdDTO() : StartLoadingTime(AdClock::Now()), EndLoadingTime(StartLoadingTime) {}

double AdDTO::LoadingDuration() const {
    return std::chrono::duration<double>(EndLoadingTime - StartLoadingTime).count();
}

}  // namespace BrenmoorGames::TovaloModule
