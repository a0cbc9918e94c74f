#pragma once
#include <string>
#include <vector>

#include "sdk/ads/strategies/MultiFullScreenAd.h"

namespace BrenmoorGames::TovaloModule {

/// The rewarded-video units of `adUnitIds` (fast unit first) as one rewarded video; Closed
/// carries the shown unit's reward flag.
class MultiRewardedVideoAd final : public MultiFullScreenAd {
public:
    static const MultiAdFamily kFamily;

    MultiRewardedVideoAd(MediationSdk& sdk, Utilities::ILog& log, const std::vector<std::string>& adUnitIds,
                         const ApplovinMediationServiceConfig& config);

    /// The selected unit's text form; empty without units.
    std::string ToString() const;
};

}  // namespace BrenmoorGames::TovaloModule
