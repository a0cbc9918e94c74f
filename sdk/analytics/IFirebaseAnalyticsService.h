/*
 * Extends the common analytics contract with an ad-impression event whose extra parameters may be
 * left out; Tallio::Service can find the implementing service by this type.
 */
#pragma once
#include <string>

#include "sdk/analytics/IAnalyticsService.h"

namespace BrenmoorGames::TallioModule {

class IFirebaseAnalyticsService : public IAnalyticsService {
public:
    virtual void SendAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                                  const std::string& adFormat, const std::string& sdkSource,
                                  const std::string& currency, const AnalyticsParameters& extraParameters = {}) = 0;
};

}  // namespace BrenmoorGames::TallioModule
