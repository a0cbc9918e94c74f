/*
 * Picks the rewarded video strategy at construction and hands it to the shared selector together
 * with the log texts. Calls, events and load blocking then run in the base class.
 */
#include "sdk/ads/strategies/BusinessRewardedVideoAd.h"

#include "sdk/ads/strategies/MultiRewardedVideoAd.h"
#include "sdk/ads/units/UnitRewardedVideoAd.h"

namespace BrenmoorGames::TovaloModule {
namespace {

std::unique_ptr<IAdFullScreen> RewardedVideoStrategy(MediationSdk& sdk, Utilities::ILog& log,
                                                     const ApplovinMediationServiceConfig& config) {
    // Optimization on and a fast unit apart from the main one give the multi ad; if either is
    // missing, the main id gets a single unit.
    if (config.UseRewardedVideoRevenueOptimization() && !config.FastRewardedVideoIsMain())
        return std::make_unique<MultiRewardedVideoAd>(sdk, log, config.RewardedVideoAdUnitIds(), config);
    return std::make_unique<UnitRewardedVideoAd>(sdk, log, config.RewardedVideoID());
}

}  // namespace

// The base keeps a reference to this table, so it has static lifetime. For {0} it fills in the
// name given by the constructor: `load` becomes "[REWARDEDBUSINESS] Load request for ad
// UnitRewardedVideoAd".
const BusinessAdTexts BusinessRewardedVideoAd::kTexts{
    .selectMulti = "",
    .selectDefault = "",
    .initialize = "[REWARDEDBUSINESS] Init request for ad {0}",
    .loadBlocked = "",
    .load = "[REWARDEDBUSINESS] Load request for ad {0}",
    .show = "[REWARDEDBUSINESS] Show request for ad {0}",
    .block = "[REWARDEDBUSINESS] Loading is blocked! Any load request will be carried out when unblocked",
    .unblock = "[REWARDEDBUSINESS] Loading is no longer blocked!",
    .loadAfterUnblock = "[REWARDEDBUSINESS] Load was requested while blocked, load now...",
    .onFailedToLoad = "",
    .onLoaded = "",
};

BusinessRewardedVideoAd::BusinessRewardedVideoAd(MediationSdk& sdk, Utilities::ILog& log,
                                                 const ApplovinMediationServiceConfig& config)
    // Both strategies have the unit's text form.
    : BusinessFullScreenAd(RewardedVideoStrategy(sdk, log, config), "UnitRewardedVideoAd", log, kTexts) {}

}  // namespace BrenmoorGames::TovaloModule
