/*
 * Adds the reward to the shared full-screen unit: the SDK's reward callback raises a flag on the
 * main thread, and TakeClosedFlag hands it over for the show that ends.
 */
#include "sdk/ads/units/UnitRewardedVideoAd.h"

namespace BrenmoorGames::TovaloModule {

const UnitAdTexts UnitRewardedVideoAd::kTexts{
    .format = FullScreenFormat::Rewarded,
    .formatName = "REWARDED",
    .initPrefix = "[UNITREWARDEDAD] ",
    .prefix = "",
    .logsLoadSteps = false,
    .invalidId = "Rewarded Video ID is invalid",
    .onLoaded = "OnRewardedAdLoaded: ",
    .onLoadFailed = "OnRewardedAdLoadFailed: ",
    .onDisplayed = "OnRewardedAdDisplayed: ",
    .onDisplayFailed = "OnRewardedAdFailedToDisplay: ",
    .onClicked = "OnRewardedAdClicked: ",
    .onHidden = "OnRewardedAdHidden: ",
    .onRevenuePaid = "OnRewardedAdRevenuePaid: ",
};

// Reading also clears the flag, so a second call without a new reward gives false.
bool UnitRewardedVideoAd::TakeClosedFlag() {
    const bool watched = watched_;
    watched_ = false;
    return watched;
}

void UnitRewardedVideoAd::AddCallbacks(MediationSdk::FullScreenCallbacks& callbacks) {
    callbacks.onRewardReceived = [this](const std::string& id, const Reward& reward, const AdInfo&) {
        if (id != AdUnitId()) return;
        // Posted because watched_ has no lock and belongs to the main thread.
        Post([this, reward] {
            Log().Debug("OnRewardedAdReceivedReward: " + AdUnitId() + " " + reward.ToString());
            watched_ = true;
        });
    };
}

}  // namespace BrenmoorGames::TovaloModule
