/*
 * Plugs the app-open format into the shared capped facade by supplying its texts, cap settings, ad
 * object and revenue rules. Loading, retries and close handling run in the base classes, which
 * call back into Ad and Rules here. Show makes its own checks before it passes the request to the
 * service's object.
 */
#include "sdk/ads/module/AppOpenAd.h"

#include "sdk/ads/module/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

const FacadeTexts AppOpenAd::kTexts{
    .disabled = "App open is disabled",
    .alreadyLoaded = "App open is already loaded",
    .alreadyShowing = "App open is already showing",
    .retryName = "AppOpenAd",
};

const CapRules AppOpenAd::kCapRules{
    .storeKey = "AppOpenAdNextShowTime",
    .firstShowCap = &TovaloConfig::FirstAppOpenShowCap,
    .showCap = &TovaloConfig::AppOpenShowCap,
    .autoLoadAfterClose = &TovaloConfig::AutoLoadAppOpenAfterClose,
    .cappedMessage = "Can't show open ads. Wait {0} seconds...",
    .cappedIsError = true,
    .reloadAfterClose = "AutoLoadAppOpenAfterClose is enabled. Loading open ads automatically.",
};

IAdFullScreen* AppOpenAd::Ad() const {
    // The cast gives null both for a missing service and for one without app-open support, so one
    // test covers both.
    auto* handler = dynamic_cast<IAppOpenAdHandler*>(Tovalo::Service());
    return handler ? handler->AppOpen() : nullptr;
}

RevenueRules AppOpenAd::Rules(const TovaloConfig& config) const {
    return {config.AppOpenEcpmEventThresholds, config.AppOpenCumulativeRevenueEventThresholds,
            config.CustomAppOpenRevenueEventsToFirebase};
}

void AppOpenAd::Show(const AdTag& adTag) {
    auto& log = Tovalo::Instance().Logger();
    if (!Enabled()) return log.Info(Texts().disabled);
    if (IsShowing()) return log.Info(Texts().alreadyShowing);
    if (AnotherFullScreenAdShowing()) {
        // Our own refusal, not the network's: the cap plays no part in it, and the loaded ad
        // stays for the next show.
        log.Warn("App open is not shown: another full-screen ad is on screen");
        return FailedToShow.Invoke();
    }
    // Enabled has already found the object non-null, so this call depends on that check staying
    // ahead of it.
    Ad()->Show(adTag);
}

}  // namespace BrenmoorGames::TovaloModule
