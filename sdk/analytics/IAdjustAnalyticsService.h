/*
 * Adds ad-revenue and eCPM sends to the common analytics contract.
 */
#pragma once
#include <string>

#include "sdk/analytics/IAnalyticsService.h"

namespace BrenmoorGames::TallioModule {

// TallioUtility::GetToken picks the Adjust token only when T is exactly this interface, not a
// class implementing it.
class IAdjustAnalyticsService : public IAnalyticsService {
public:
    virtual void SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                               const std::string& placement, const std::string& sdkSource,
                               const std::string& currency) = 0;
    virtual void SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) = 0;
};

}  // namespace BrenmoorGames::TallioModule
