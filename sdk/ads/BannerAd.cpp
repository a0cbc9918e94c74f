/*
 * Supplies the shared facade with the service's banner object, the banner revenue rules and the
 * automatic show after a fill.
 */
#include "sdk/ads/BannerAd.h"

#include "sdk/ads/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

// Looked up on each call, so null until a service exists.
IAdPartialScreen* BannerAd::Ad() const {
    IMediationService* service = Tovalo::Service();
    return service ? service->Banner() : nullptr;
}

RevenueRules BannerAd::Rules(const TovaloConfig& config) const {
    return {config.BannerEcpmEventThresholds, config.BannerCumulativeRevenueEventThresholds,
            config.CustomBannerRevenueEventsToFirebase};
}

void BannerAd::AfterLoaded() {
    if (Settings().AutoShowBannerAfterLoad) Show(std::nullopt);
}

}  // namespace BrenmoorGames::TovaloModule
