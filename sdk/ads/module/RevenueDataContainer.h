#pragma once
#include <string>

#include "sdk/ads/module/AdClock.h"
#include "sdk/ads/module/IAd.h"

namespace BrenmoorGames::TovaloModule {

/// One revenue report as the duplicate check remembers it: copies of the compared values and
/// when it came. Copies, since the MREC hands over the same revenue record at every payment
/// and the banner rewrites its ad record at every refresh: a kept reference would compare a
/// record with itself.
struct RevenueDataContainer {
    std::string id;
    std::string format;
    std::string source;
    double revenue = 0;
    bool complete = false;  // both records were there
    AdClock::Time stamp = AdClock::Now();  // UTC

    RevenueDataContainer(const AdData& ad, const AdRevenueData& revenueData)
        : complete(ad && revenueData) {
        if (!complete) return;
        id = ad->Id;
        format = ad->Format;
        source = ad->Source;
        revenue = revenueData->Revenue();
    }

    /// The same ad (unit, format and network) reporting the same revenue. A container missing
    /// either record matches nothing.
    bool SameReportAs(const RevenueDataContainer& other) const {
        return complete && other.complete && id == other.id && format == other.format && source == other.source &&
               revenue == other.revenue;
    }
};

}  // namespace BrenmoorGames::TovaloModule
