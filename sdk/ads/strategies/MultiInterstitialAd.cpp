/*
 * Builds one UnitInterstitialAd per id and hands the list, with this format's texts and setting
 * pointers, to MultiFullScreenAd, which does the loading, selecting and showing.
 */
#include "sdk/ads/strategies/MultiInterstitialAd.h"

#include "sdk/ads/units/UnitInterstitialAd.h"

namespace BrenmoorGames::TovaloModule {
namespace {

// Keeps the order of adUnitIds, because the base treats the front unit as the one to load first.
MultiFullScreenAd::Units InterstitialUnits(MediationSdk& sdk, Utilities::ILog& log,
                                           const std::vector<std::string>& adUnitIds) {
    MultiFullScreenAd::Units units;
    for (const auto& id : adUnitIds) units.push_back(std::make_unique<UnitInterstitialAd>(sdk, log, id));
    return units;
}

}  // namespace

// The base keeps a reference to this table, so it has to live as long as the ads built with it;
// static storage gives that. The member pointers say where to read, so no setting value is fixed
// here.
const MultiAdFamily MultiInterstitialAd::kFamily{
    .prefix = "[MULTIINTERAD] ",
    .initialize = "Initialize interstitials",
    .logsFirstLoad = true,
    .logsOperations = true,
    .skipsInitializedUnits = true,
    .timeoutContext = "FirstInterstitialTimeoutContext",
    .firstTimeout = "First interstitial timeout. Continue...",
    .current = "Current Interstitial ad unit is {0}, ecpm: {1}",
    .noCurrent = "No current Interstitial!",
    .unit = "Interstitial {0}, ecpm: {1}",
    .switchedTo = "Current interstitial switched to ",
    .firstAdTimeout = &ApplovinMediationServiceConfig::FirstInterstitialTimeout,
    .forceSwitchInterval = &ApplovinMediationServiceConfig::InterstitialForceSwitchInterval,
    .autoLoadAfterClose = &TovaloConfig::AutoLoadInterstitialAfterClose,
};

MultiInterstitialAd::MultiInterstitialAd(MediationSdk& sdk, Utilities::ILog& log,
                                         const std::vector<std::string>& adUnitIds,
                                         const ApplovinMediationServiceConfig& config)
    : MultiFullScreenAd(InterstitialUnits(sdk, log, adUnitIds), config, log, kFamily) {}

}  // namespace BrenmoorGames::TovaloModule
