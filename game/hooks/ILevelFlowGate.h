#pragma once
#include <functional>
#include <optional>

#include "engine/render/Rect.h"
#include "engine/time/Routine.h"

namespace game {

/// The monetization decisions around the level flow (banner, interstitial after a result,
/// rewarded hint and skip, rating request). The app provides them; without a gate the
/// level flow shows no ads and hint and skip are free.
class ILevelFlowGate {
public:
    virtual ~ILevelFlowGate() = default;
    virtual bool isInterstitialAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    /// Runs a paid action (skip, hint) once the player has paid for it, or shows why not.
    virtual void Pay(std::function<void()> action) = 0;
    virtual void CheckRateUs() = 0;
    /// Shows the banner once it has loaded; runs for the life of the game scene at most.
    virtual engine::Routine TryShowBanner() = 0;
    /// Where the shown banner covers the window (pixels, origin at the bottom left); none
    /// while no banner is shown.
    virtual std::optional<engine::Rect> BannerScreenArea() { return std::nullopt; }
};

}  // namespace game
