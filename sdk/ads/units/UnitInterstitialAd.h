#pragma once
#include "sdk/ads/units/UnitFullScreenAd.h"

namespace BrenmoorGames::TovaloModule {

/// One interstitial ad unit; Closed always carries true.
class UnitInterstitialAd final : public UnitFullScreenAd {
public:
    static const UnitAdTexts kTexts;

    UnitInterstitialAd(MediationSdk& sdk, Utilities::ILog& log, const std::string& adUnitId)
        : UnitFullScreenAd(sdk, log, adUnitId, kTexts) {}
};

}  // namespace BrenmoorGames::TovaloModule
