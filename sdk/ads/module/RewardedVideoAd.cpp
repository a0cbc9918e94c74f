/*
 * Plays a rewarded video for one pair of callbacks and passes on how it ended. Show stores the
 * pair and hands the request to the service's ad; the outcome comes back through OnAdClosed or
 * OnAdFailedToShow, which empty the pair, call the fitting callback, raise the event for
 * subscribers and then start the next load if the configuration wants it.
 */
#include "sdk/ads/module/RewardedVideoAd.h"

#include "sdk/ads/module/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

const FacadeTexts RewardedVideoAd::kTexts{
    .disabled = "Rewarded Video is disabled",
    .alreadyLoaded = "Rewarded Video is already loaded",
    .alreadyShowing = "",
    .retryName = "RewardedVideoAd",
};

IAdFullScreen* RewardedVideoAd::Ad() const {
    IMediationService* service = Tovalo::Service();
    return service ? service->RewardedVideo() : nullptr;
}

RevenueRules RewardedVideoAd::Rules(const TovaloConfig& config) const {
    return {config.RewardedVideoEcpmEventThresholds, config.RewardedVideoCumulativeRevenueEventThresholds,
            config.CustomRewardedVideoRevenueEventsToFirebase};
}

void RewardedVideoAd::Show(std::function<void()> onSuccess, std::function<void()> onFail, const AdTag& adTag) {
    // Stored before the check below, since OnAdFailedToShow takes onFail from here when the show
    // is refused.
    OnWatched = std::move(onSuccess);
    OnAborted = std::move(onFail);
    IAdFullScreen* ad = Ad();
    if (!ad) return;
    // Two full-screen ads cannot be up at once; the player gets no reward for this one.
    if (AnotherFullScreenAdShowing()) {
        Tovalo::Instance().Logger().Warn("Rewarded Video is not shown: another full-screen ad is on screen");
        return OnAdFailedToShow();
    }
    ad->Show(adTag);
}

void RewardedVideoAd::OnAdClosed(bool result) {
    // Taken first: a callback may start the next show, which sets a new pair.
    auto watched = std::move(OnWatched);
    auto aborted = std::move(OnAborted);
    // A moved-from std::function has an unspecified value, so both are emptied by hand; otherwise
    // HasCallbacks could still report a pair.
    OnWatched = nullptr;
    OnAborted = nullptr;
    if (result && watched) watched();
    if (!result && aborted) aborted();
    RestoreBanner();
    Closed.Invoke(result);
    ReloadAfterClose();
}

void RewardedVideoAd::OnAdFailedToShow() {
    auto aborted = std::move(OnAborted);
    OnWatched = nullptr;
    OnAborted = nullptr;
    if (aborted) aborted();
    FailedToShow.Invoke();
    ReloadAfterClose();
}

// Runs last on both ways out, so a new load starts only after callbacks and subscribers are done.
void RewardedVideoAd::ReloadAfterClose() {
    if (!Settings().AutoLoadRewardedVideoAfterClose) return;
    Tovalo::Instance().Logger().Debug(
        "AutoLoadRewardedVideoAfterClose is enabled. Loading rewarded video automatically.");
    Load();
}

}  // namespace BrenmoorGames::TovaloModule
