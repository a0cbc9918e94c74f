/*
 * Connects the MREC format to the shared partial-screen facade; the cast in Ad gives null without
 * a service or when the service lacks MREC support.
 */
#include "sdk/ads/module/MrecAd.h"

#include "sdk/ads/module/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

IAdPartialScreen* MrecAd::Ad() const {
    auto* handler = dynamic_cast<IMrecAdHandler*>(Tovalo::Service());
    return handler ? handler->Mrec() : nullptr;
}

RevenueRules MrecAd::Rules(const TovaloConfig& config) const {
    return {config.MrecEcpmEventThresholds, config.MrecCumulativeRevenueEventThresholds,
            config.CustomMrecRevenueEventsToFirebase};
}

}  // namespace BrenmoorGames::TovaloModule
