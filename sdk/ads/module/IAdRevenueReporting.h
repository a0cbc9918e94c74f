#pragma once
// Where the facades hand every load, error and revenue record: the revenue reporting
// (TovaloUtility) turns them into analytics events.
#include <string>
#include <vector>

#include "sdk/ads/module/IAd.h"

namespace BrenmoorGames::TovaloModule {

/// The revenue-event rules of one format, from TovaloConfig.
struct RevenueRules {
    const std::vector<int>& ecpmThresholds;
    const std::vector<int>& cumulativeRevenueThresholds;  // US cents
    const std::vector<std::string>& customFirebaseEvents;
};

class IAdRevenueReporting {
public:
    virtual ~IAdRevenueReporting() = default;
    /// A successful load's record. Main thread, as every call here.
    virtual void SendAdData(const AdData& ad) = 0;
    virtual void SendAdErrorData(const AdData& ad, const AdErrorData& error) = 0;
    virtual void ProcessRevenue(const AdData& ad, const AdRevenueData& revenue, const RevenueRules& rules) = 0;
};

}  // namespace BrenmoorGames::TovaloModule
