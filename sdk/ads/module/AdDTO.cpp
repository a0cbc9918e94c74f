/*
 * Stamps a record with AdClock time when a load is requested and again when it fills, copying in
 * the network's details.
 */
#include "sdk/ads/module/AdDTO.h"

#include "sdk/ads/module/AdClock.h"

namespace BrenmoorGames::TovaloModule {

// The end copies the start, which is declared and so initialized first; LoadingDuration() is 0
// until the end moves.
AdDTO::AdDTO() : StartLoadingTime(AdClock::Now()), EndLoadingTime(StartLoadingTime) {}

double AdDTO::LoadingDuration() const {
    return std::chrono::duration<double>(EndLoadingTime - StartLoadingTime).count();
}

void AdDTO::RecordFill(const AdInfo& info, std::string country) {
    EndLoadingTime = AdClock::Now();
    Id = info.adUnitIdentifier;
    Tag = info.placement;
    Format = info.adFormat;
    Source = info.networkName;
    Country = std::move(country);
    CreativeId = info.creativeIdentifier;
    WaterfallLatency = info.latencyMillis;
    NetworkPlacement = info.networkPlacement;
}

}  // namespace BrenmoorGames::TovaloModule
