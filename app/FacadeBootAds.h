#pragma once
// The boot's ad seams on the ad module's facades.
#include "app/BootAds.h"
#include "sdk/ads/Tovalo.h"

namespace app {

/// The Shown and Closed events of one full-screen facade, as the boot follows them.
class FullScreenFacadeEvents final : public IFullScreenAdEvents {
public:
    explicit FullScreenFacadeEvents(BrenmoorGames::TovaloModule::IAdFullScreen& ad) : ad_(ad) {}
    engine::Event<>& Shown() override { return ad_.Shown; }
    engine::Event<bool>& Closed() override { return ad_.Closed; }

private:
    BrenmoorGames::TovaloModule::IAdFullScreen& ad_;
};

/// The interstitial and rewarded-video facades; the app-open seam joins with its ad object.
inline BootAds FacadeBootAds() {
    using BrenmoorGames::TovaloModule::Tovalo;
    static FullScreenFacadeEvents interstitial(Tovalo::Interstitial());
    static FullScreenFacadeEvents rewardedVideo(Tovalo::RewardedVideo());
    return {.appOpen = nullptr, .interstitial = &interstitial, .rewardedVideo = &rewardedVideo};
}

}  // namespace app
