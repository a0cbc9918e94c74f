#pragma once
#include <functional>

#include "sdk/ads/module/FullScreenAdFacade.h"

namespace BrenmoorGames::TovaloModule {

/// The rewarded-video facade (Tovalo::RewardedVideo()). One pair of callbacks lives from a
/// Show until that ad closes or fails to show: OnWatched when the reward was earned, else
/// OnAborted — exactly one of them, once.
class RewardedVideoAd final : public FullScreenAdFacade {
public:
    static const FacadeTexts kTexts;

    RewardedVideoAd() : FullScreenAdFacade(kTexts) {}

    void Show(const AdTag& adTag) override { Show(nullptr, nullptr, adTag); }
    /// Replaces any earlier pair; checks neither Enabled, IsShowing nor a cap.
    void Show(std::function<void()> onSuccess, std::function<void()> onFail, const AdTag& adTag);

    bool HasCallbacks() const { return OnWatched || OnAborted; }

protected:
    IAdFullScreen* Ad() const override;
    RevenueRules Rules(const TovaloConfig& config) const override;
    void OnAdClosed(bool result) override;
    void OnAdFailedToShow() override;

private:
    void ReloadAfterClose();

    std::function<void()> OnWatched;
    std::function<void()> OnAborted;
};

}  // namespace BrenmoorGames::TovaloModule
