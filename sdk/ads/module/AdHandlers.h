#pragma once
// How a mediation service exposes its ad objects, one contract per format. A property may
// return null (the object is made when the network SDK has started); callers treat that
// like a service without the format.
#include <optional>

#include "engine/render/Rect.h"
#include "sdk/ads/module/IAd.h"

namespace BrenmoorGames::TovaloModule {

class IBannerAdHandler {
public:
    virtual ~IBannerAdHandler() = default;
    virtual IAdPartialScreen* Banner() = 0;
};

class IInterstitialAdHandler {
public:
    virtual ~IInterstitialAdHandler() = default;
    virtual IAdFullScreen* Interstitial() = 0;
};

class IRewardedVideoAdHandler {
public:
    virtual ~IRewardedVideoAdHandler() = default;
    virtual IAdFullScreen* RewardedVideo() = 0;
};

/// Optional: the app-open facade finds it by a type test on the service.
class IAppOpenAdHandler {
public:
    virtual ~IAppOpenAdHandler() = default;
    virtual IAdFullScreen* AppOpen() = 0;
};

/// Optional, like IAppOpenAdHandler.
class IMrecAdHandler {
public:
    virtual ~IMrecAdHandler() = default;
    virtual IAdPartialScreen* Mrec() = 0;
};

/// Optional: where the service's banner sits, for a game that keeps its play out from under it.
class IBannerAreaHandler {
public:
    virtual ~IBannerAreaHandler() = default;
    /// In the units of `screenPixels` (the device's pixels), origin at the bottom left; none
    /// before the network SDK can say.
    virtual std::optional<engine::Rect> BannerArea(engine::Vec2 screenPixels) = 0;
};

}  // namespace BrenmoorGames::TovaloModule
