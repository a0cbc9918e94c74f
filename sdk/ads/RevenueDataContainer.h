#pragma once
#include "sdk/ads/AdClock.h"
#include "sdk/ads/IAd.h"

namespace BrenmoorGames::TovaloModule {

/// One revenue report as the duplicate check remembers it: both records and when it came.
struct RevenueDataContainer {
    AdData ad;
    AdRevenueData revenue;
    AdClock::Time stamp = AdClock::Now();  // UTC

    /// The same ad (unit, format and network) reporting the same revenue. A container missing
    /// either record matches nothing.
    bool SameReportAs(const RevenueDataContainer& other) const {
        if (!ad || !revenue || !other.ad || !other.revenue) return false;
        return ad->Id == other.ad->Id && ad->Format == other.ad->Format && ad->Source == other.ad->Source &&
               revenue->Revenue() == other.revenue->Revenue();
    }
};

}  // namespace BrenmoorGames::TovaloModule
