#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "sdk/ads/outside/AdInfo.h"

namespace BrenmoorGames::TovaloModule {

/// What is known about one loaded ad. An ad object makes a new record at every load request,
/// so a record already handed to listeners keeps its values.
struct AdDTO {
    using Time = std::chrono::system_clock::time_point;

    AdDTO();

    std::string Id;
    std::string Format;
    std::string Tag;
    std::string MediationSource;
    std::string Source;
    std::string CreativeId;
    std::string Country;
    Time StartLoadingTime;  // UTC
    Time EndLoadingTime;    // UTC
    std::int64_t WaterfallLatency = 0;  // milliseconds
    std::string NetworkPlacement;
    std::string RawData;

    /// Seconds from the load request to its end.
    double LoadingDuration() const;
    /// Ends the load now with what the network says of the ad it filled.
    void RecordFill(const AdInfo& info, std::string country);
};

}  // namespace BrenmoorGames::TovaloModule
