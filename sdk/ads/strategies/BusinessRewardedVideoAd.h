/*
 * Ties the shared full-screen selector to rewarded video; beyond the constructor and the log
 * texts, its behaviour is inherited from BusinessFullScreenAd.
 */
#pragma once
#include "sdk/ads/mediation/ApplovinMediationServiceConfig.h"
#include "sdk/ads/strategies/BusinessFullScreenAd.h"

namespace BrenmoorGames::TovaloModule {

class BusinessRewardedVideoAd final : public BusinessFullScreenAd {
public:
    static const BusinessAdTexts kTexts;

    BusinessRewardedVideoAd(MediationSdk& sdk, Utilities::ILog& log, const ApplovinMediationServiceConfig& config);
};

}  // namespace BrenmoorGames::TovaloModule
