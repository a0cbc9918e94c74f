/*
 * Fills in the format and the texts with which the shared full-screen unit runs as an
 * interstitial; no behaviour is added here.
 */
#include "sdk/ads/units/UnitInterstitialAd.h"

namespace BrenmoorGames::TovaloModule {

// The base class keeps a reference to this table, not a copy, so it needs static storage to
// outlive the units.
const UnitAdTexts UnitInterstitialAd::kTexts{
    .format = FullScreenFormat::Interstitial,
    .formatName = "INTER",
    .initPrefix = "[UNITINTERSTITIALAD] ",
    .prefix = "[UNITINTERAD] ",
    .logsLoadSteps = true,
    .invalidId = "[UNITINTERAD] Interstitial ID is invalid",
    .onLoaded = "[UNITINTERAD] OnInterstitialLoaded: ",
    .onLoadFailed = "[UNITINTERAD] OnInterstitialLoadFailed: ",
    .onDisplayed = "[UNITINTERAD] OnInterstitialDisplayed: ",
    .onDisplayFailed = "[UNITINTERAD] OnInterstitialAdFailedToDisplay: ",
    .onClicked = "[UNITINTERAD] OnInterstitialClicked: ",
    .onHidden = "[UNITINTERAD] OnInterstitialHidden: ",
    .onRevenuePaid = "[UNITINTERAD] OnInterstitialRevenuePaid: ",
};

}  // namespace BrenmoorGames::TovaloModule
