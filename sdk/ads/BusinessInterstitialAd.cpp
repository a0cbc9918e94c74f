/*
 * Sets up the full-screen selector for interstitials: it creates the unit for the configured main
 * id and hands it to the base class, which does all the work, together with the debug texts.
 */
#include "sdk/ads/BusinessInterstitialAd.h"

#include "sdk/ads/UnitInterstitialAd.h"

namespace BrenmoorGames::TovaloModule {

// The base keeps a reference to this table, so it must live as long as any selector. No text here
// contains "{0}", so the strategy name never shows up in these lines.
const BusinessAdTexts BusinessInterstitialAd::kTexts{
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

BusinessInterstitialAd::BusinessInterstitialAd(MediationSdk& sdk, Utilities::ILog& log,
                                               const ApplovinMediationServiceConfig& config)
    : BusinessFullScreenAd(std::make_unique<UnitInterstitialAd>(sdk, log, config.InterstitialID()), "UnitInterstitialAd",
                           config.FastInterstitialId(), log, kTexts) {}

}  // namespace BrenmoorGames::TovaloModule
