#pragma once
#include <functional>
#include <optional>

#include "engine/render/Rect.h"

namespace app {

/// What the level-flow gate asks of the SDK: the banner, interstitial and rewarded-video
/// facades (every show without a placement) and the rating request. The app uses the SDK's
/// own modules; tests put a scripted one in place.
class ILevelFlowSdk {
public:
    virtual ~ILevelFlowSdk() = default;
    virtual bool BannerLoaded() = 0;
    virtual void ShowBanner() = 0;
    /// The shown banner's place in the window's pixels; none while hidden.
    virtual std::optional<engine::Rect> BannerArea() { return std::nullopt; }
    virtual bool InterstitialLoaded() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool RewardedVideoLoaded() = 0;
    /// `onWatched` runs only when the video was watched to its reward.
    virtual void ShowRewardedVideo(std::function<void()> onWatched) = 0;
    /// `onDismiss` runs exactly once, when the request is over.
    virtual void RequestJudgement(std::function<void()> onDismiss) = 0;
};

}  // namespace app
