/*
 * Chooses the strategy that serves interstitials and supplies the log texts; the base class does
 * the rest. The choice is made once, during construction, and later config changes do not alter
 * it.
 */
#include "sdk/ads/strategies/BusinessInterstitialAd.h"

#include "sdk/ads/strategies/MultiInterstitialAd.h"
#include "sdk/ads/units/UnitInterstitialAd.h"

namespace BrenmoorGames::TovaloModule {
namespace {

std::unique_ptr<IAdFullScreen> InterstitialStrategy(MediationSdk& sdk, Utilities::ILog& log,
                                                    const ApplovinMediationServiceConfig& config) {
    // Both conditions must hold for the multi ad: with optimization on but the fast unit being the
    // main one, a single unit is still used.
    if (config.UseInterstitialRevenueOptimization() && !config.FastInterstitialIsMain())
        return std::make_unique<MultiInterstitialAd>(sdk, log, config.InterstitialAdUnitIds(), config);
    return std::make_unique<UnitInterstitialAd>(sdk, log, config.InterstitialID());
}

}  // namespace

const BusinessAdTexts BusinessInterstitialAd::kTexts{
    .selectMulti = "[INTERBUSINESS] Select multi ad",
    .selectDefault = "[INTERBUSINESS] Select default ad",
    .initialize = "[INTERBUSINESS] Initialize current",
    .loadBlocked = "[INTERBUSINESS] Load is blocked, will load once unblocked...",
    .load = "[INTERBUSINESS] Load current",
    .show = "[INTERBUSINESS] Show current",
    .block = "[INTERBUSINESS] Block loading",
    .unblock = "[INTERBUSINESS] Unblock loading",
    .loadAfterUnblock = "[INTERBUSINESS] Load was requested while blocked, will load now...",
    .onFailedToLoad = "[INTERBUSINESS] OnFailedToLoad",
    .onLoaded = "[INTERBUSINESS] OnLoaded",
};

// A free function builds the strategy because the base needs it before this object exists. The
// name passed along does not show up in the log, as no text here contains {0}.
BusinessInterstitialAd::BusinessInterstitialAd(MediationSdk& sdk, Utilities::ILog& log,
                                               const ApplovinMediationServiceConfig& config)
    : BusinessFullScreenAd(InterstitialStrategy(sdk, log, config), "UnitInterstitialAd", log, kTexts) {}

}  // namespace BrenmoorGames::TovaloModule
