#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "game/hooks/ILevelFlowGate.h"

namespace game {
class IBootState;
}

namespace app {

class ILevelFlowSdk;
struct RemoteData;

/// The monetization decisions of the game scene, read from the remote data and the boot's
/// `dontShowADS`: the banner once it loads, an interstitial after a result, hint and skip
/// paid with one rewarded video, and the rating request after the configured level.
/// Sits beside AppInitialize on the boot object, so it lives for the whole run.
class LevelFlowGate : public engine::Component, public game::ILevelFlowGate {
public:
    static constexpr std::string_view kTypeName = "LevelFlowGate";
    /// Seconds the pop-up counter stays raised after the rating request was dismissed.
    static constexpr float kRatingHoldSeconds = 2.0f;

    /// Taken from AppInitialize on the same object when not set. Not owned.
    const game::IBootState* boot = nullptr;
    const RemoteData* remoteData = nullptr;

    void Awake() override;

    bool isInterstitialAvailable() override;
    void ShowInterstitial() override;
    void Pay(std::function<void()> action) override;
    void CheckRateUs() override;
    engine::Routine TryShowBanner() override;
    std::optional<engine::Rect> BannerScreenArea() override;

    /// The SDK the gate uses; null goes back to the SDK's own modules. Not owned.
    static void UseSdk(ILevelFlowSdk* sdk) { sdk_ = sdk; }

private:
    static ILevelFlowSdk& Sdk();
    bool DontShowAds() const;

    static inline ILevelFlowSdk* sdk_ = nullptr;
};

}  // namespace app
