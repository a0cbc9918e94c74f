#pragma once
#include <string>
#include <vector>

#include "sdk/ads/strategies/MultiFullScreenAd.h"

namespace BrenmoorGames::TovaloModule {

/// The interstitial units of `adUnitIds` (fast unit first) as one interstitial.
class MultiInterstitialAd final : public MultiFullScreenAd {
public:
    static const MultiAdFamily kFamily;

    MultiInterstitialAd(MediationSdk& sdk, Utilities::ILog& log, const std::vector<std::string>& adUnitIds,
                        const ApplovinMediationServiceConfig& config);
};

}  // namespace BrenmoorGames::TovaloModule
