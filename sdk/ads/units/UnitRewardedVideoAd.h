#pragma once
#include "sdk/ads/units/UnitFullScreenAd.h"

namespace BrenmoorGames::TovaloModule {

/// One rewarded-video ad unit: Closed tells whether the SDK granted the reward in that show.
class UnitRewardedVideoAd final : public UnitFullScreenAd {
public:
    static const UnitAdTexts kTexts;

    UnitRewardedVideoAd(MediationSdk& sdk, Utilities::ILog& log, const std::string& adUnitId)
        : UnitFullScreenAd(sdk, log, adUnitId, kTexts) {}

    bool Watched() const { return watched_; }
    std::string ToString() const { return "UnitRewardedVideoAd"; }

protected:
    void BeforeShow() override { watched_ = false; }
    bool TakeClosedFlag() override;
    void AddCallbacks(MediationSdk::FullScreenCallbacks& callbacks) override;

private:
    bool watched_ = false;
};

}  // namespace BrenmoorGames::TovaloModule
