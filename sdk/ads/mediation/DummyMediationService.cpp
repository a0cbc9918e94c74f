/*
 * Builds the simulated ads from the configuration and finishes initialization within the call.
 * Callbacks registered earlier wait in waiters_; later ones are answered immediately with the same
 * stored result.
 */
#include "sdk/ads/mediation/DummyMediationService.h"

namespace BrenmoorGames::TovaloModule {

void DummyMediationService::Initialize() {
    // A second call must not replace ad objects that callers may already hold pointers to.
    if (completed_) return;
    const DummyMediationServiceConfig& c = config_;
    interstitial_ = std::make_unique<DummyFullScreenAd>(DummyAdBehaviour{
        c.interstitialID, "INTER", c.LoadInterstitialSuccessfully, c.ShowInterstitialSuccessfully, true,
        c.LoadInterstitialDelay});
    rewardedVideo_ = std::make_unique<DummyFullScreenAd>(DummyAdBehaviour{
        c.rewardedVideoID, "REWARDED", c.LoadRewardedVideoSuccessfully, c.ShowRewardedVideoSuccessfully,
        c.GiveRewardAfterRewardedVideo, c.LoadRewardedVideoDelay});
    appOpen_ = std::make_unique<DummyFullScreenAd>(DummyAdBehaviour{
        c.appOpenID, "APPOPEN", c.LoadAppOpenSuccessfully, c.ShowAppOpenSuccessfully, true, c.LoadAppOpenDelay});
    // Set before the waiters run, so one that calls WhenReady() again is answered directly.
    completed_ = true;
    result_ = c.InitializeSuccessfully ? Toolkin::InitializationResult::Initialized
                                       : Toolkin::InitializationResult::FailedToInitialize;
    // Emptying the member first keeps the loop's list untouched by reentrant calls.
    for (auto& waiter : std::exchange(waiters_, {})) waiter(result_);
}

void DummyMediationService::WhenReady(ReadyCallback callback) {
    if (completed_) return callback(result_);
    waiters_.push_back(std::move(callback));
}

}  // namespace BrenmoorGames::TovaloModule
