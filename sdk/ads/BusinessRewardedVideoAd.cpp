/*
 * Sets up the full-screen selector for rewarded videos: the unit for the main id and the debug
 * texts go to the base class, which does the rest.
 */
#include "sdk/ads/BusinessRewardedVideoAd.h"

#include "sdk/ads/UnitRewardedVideoAd.h"

namespace BrenmoorGames::TovaloModule {

// Empty texts are skipped by the base, so a blocked load and the load results leave no line here.
// Where "{0}" appears it becomes the strategy name given to the constructor below.
const BusinessAdTexts BusinessRewardedVideoAd::kTexts{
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
    : BusinessFullScreenAd(std::make_unique<UnitRewardedVideoAd>(sdk, log, config.RewardedVideoID()),
                           "UnitRewardedVideoAd", config.FastRewardedVideoId(), log, kTexts) {}

}  // namespace BrenmoorGames::TovaloModule
