/*
 * Plugs the interstitial format into the shared capped facade: texts, cap settings, ad object and
 * revenue rules. Show adds the checks made before the network is asked, and sends a capped or
 * blocked request through the same handler as a failure reported by the ad object.
 */
#include "sdk/ads/module/InterstitialAd.h"

#include "sdk/ads/module/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

const FacadeTexts InterstitialAd::kTexts{
    .disabled = "Interstitial is disabled",
    .alreadyLoaded = "Interstitial is already loaded",
    .alreadyShowing = "Interstitial is already showing",
    .retryName = "InterstitialAd",
};

const CapRules InterstitialAd::kCapRules{
    .storeKey = "InterstitialAdNextShowTime",
    .firstShowCap = &TovaloConfig::FirstInterstitialShowCap,
    .showCap = &TovaloConfig::InterstitialShowCap,
    .autoLoadAfterClose = &TovaloConfig::AutoLoadInterstitialAfterClose,
    .cappedMessage = "Won't show interstitial. Wait {0} seconds...",
    .cappedIsError = false,
    .reloadAfterClose = "AutoLoadInterstitialAfterClose is enabled. Loading interstitial automatically.",
};

IAdFullScreen* InterstitialAd::Ad() const {
    IMediationService* service = Tovalo::Service();
    return service ? service->Interstitial() : nullptr;
}

RevenueRules InterstitialAd::Rules(const TovaloConfig& config) const {
    return {config.InterstitialEcpmEventThresholds, config.InterstitialCumulativeRevenueEventThresholds,
            config.CustomInterstitialRevenueEventsToFirebase};
}

void InterstitialAd::Show(const AdTag& adTag) {
    auto& log = Tovalo::Instance().Logger();
    if (!Enabled()) return log.Info(Texts().disabled);
    if (IsShowing()) return log.Info(Texts().alreadyShowing);
    // The handler raises FailedToShow, then logs the remaining wait and raises Capped, without a
    // reload.
    if (Cooldown() > 0) return OnAdFailedToShow();
    if (AnotherFullScreenAdShowing()) {
        log.Warn("Interstitial is not shown: another full-screen ad is on screen");
        // No cooldown was left above, so the handler normally skips Capped. With reloading after
        // close on, it calls Load, which stops with an info line if the ad is still loaded.
        return OnAdFailedToShow();
    }
    Ad()->Show(adTag);
}

}  // namespace BrenmoorGames::TovaloModule
