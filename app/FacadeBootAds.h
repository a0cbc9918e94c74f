#pragma once
// The boot's ad seams on the ad module's facades.
#include "app/BootAds.h"
#include "sdk/ads/module/Tovalo.h"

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

/// The app-open facade as the boot asks it: ready or not, and show.
class AppOpenFacade final : public IAppOpenAd {
public:
    bool IsLoaded() const override { return BrenmoorGames::TovaloModule::Tovalo::AppOpen().IsLoaded(); }
    void Show(const std::optional<std::string>& adTag) override {
        BrenmoorGames::TovaloModule::Tovalo::AppOpen().Show(adTag);
    }
};

/// The app-open, interstitial and rewarded-video facades.
inline BootAds FacadeBootAds() {
    using BrenmoorGames::TovaloModule::Tovalo;
    static AppOpenFacade appOpen;
    static FullScreenFacadeEvents interstitial(Tovalo::Interstitial());
    static FullScreenFacadeEvents rewardedVideo(Tovalo::RewardedVideo());
    return {.appOpen = &appOpen, .interstitial = &interstitial, .rewardedVideo = &rewardedVideo};
}

}  // namespace app
