/*
 * Decides when the game scene may show ads or ask for a rating. Awake takes the boot state and the
 * remote data from the AppInitialize beside it; later calls weigh those flags and reach the SDK
 * through Sdk(). Without remote data there is no banner, interstitial or rating request, while
 * Pay, once the connection check passes, runs its action with no video.
 */
#include "app/LevelFlowGate.h"

#include "app/AppInitialize.h"
#include "app/ILevelFlowSdk.h"
#include "app/RemoteData.h"
#include "game/SuperInvokeUtil.h"
#include "game/level/GameManager.h"
#include "game/ui/UIManager.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/rating/Ratova.h"
#include "sdk/rating/RatovaConfig.h"

namespace app {
namespace {
using BrenmoorGames::TovaloModule::Tovalo;

class ModulesLevelFlowSdk final : public ILevelFlowSdk {
public:
    bool BannerLoaded() override { return Tovalo::Banner().IsLoaded(); }
    void ShowBanner() override { Tovalo::Banner().Show(std::nullopt); }
    std::optional<engine::Rect> BannerArea() override { return Tovalo::Banner().ScreenArea(); }
    bool InterstitialLoaded() override { return Tovalo::Interstitial().IsLoaded(); }
    void ShowInterstitial() override { Tovalo::Interstitial().Show(std::nullopt); }
    bool RewardedVideoLoaded() override { return Tovalo::RewardedVideo().IsLoaded(); }
    void ShowRewardedVideo(std::function<void()> onWatched) override {
        Tovalo::RewardedVideo().Show(std::move(onWatched), nullptr, std::nullopt);
    }
    void RequestJudgement(std::function<void()> onDismiss) override {
        BrenmoorGames::RatovaModule::Ratova::RequestJudgement(std::move(onDismiss));
    }
};
}  // namespace

// The replacement is looked up on each call, so UseSdk takes effect at the next call, even for a
// banner wait already under way.
ILevelFlowSdk& LevelFlowGate::Sdk() {
    static ModulesLevelFlowSdk modules;
    return sdk_ ? *sdk_ : modules;
}

void LevelFlowGate::Awake() {
    if (auto* appInitialize = gameObject().GetComponent<AppInitialize>()) {
        // Values set before Awake are kept, so a test can supply its own boot or remote data.
        if (!boot) boot = appInitialize;
        if (!remoteData) remoteData = &appInitialize->remoteData;
    }
}

std::optional<engine::Rect> LevelFlowGate::BannerScreenArea() { return Sdk().BannerArea(); }

// Without a boot state, ads count as allowed.
bool LevelFlowGate::DontShowAds() const { return boot && boot->DontShowAds(); }

engine::Routine LevelFlowGate::TryShowBanner() {
    if (!remoteData || !remoteData->bannerAdsAvailable) co_return;
    while (!Sdk().BannerLoaded()) co_await engine::NextFrame{};
    // Asked after the wait, which may last many frames, so that ads switched off meanwhile keep
    // the banner hidden.
    if (!DontShowAds()) Sdk().ShowBanner();
}

bool LevelFlowGate::isInterstitialAvailable() {
    return Sdk().InterstitialLoaded() && remoteData && remoteData->interstitialAdsAvailable && !DontShowAds();
}

// Checks nothing itself; the caller asks isInterstitialAvailable first.
void LevelFlowGate::ShowInterstitial() { Sdk().ShowInterstitial(); }

void LevelFlowGate::Pay(std::function<void()> action) {
    auto& ui = game::UIManager::Instance();
    if (!AppInitialize::IsHaveInternectConnection()) return ui.ShowNoInternetPanel();
    // With ads off, or rewarded ads not offered, the action is free. In the two panel cases it is
    // dropped, and the player has to ask again.
    if (DontShowAds() || !remoteData || !remoteData->rewardedAdsAvailable) return action();
    if (!Sdk().RewardedVideoLoaded()) return ui.ShowNoAdsFillPanel();
    Sdk().ShowRewardedVideo(std::move(action));
}

void LevelFlowGate::CheckRateUs() {
    if (!AppInitialize::IsHaveInternectConnection() || !remoteData) return;
    auto& gm = game::GameManager::Instance();
    const bool biased = gm.ratovaConfig && gm.ratovaConfig->UseBiasedRequestAndroid;
    // The configured level must be finished: with androidRateUsPopUpLevel = 5 the request comes
    // when currentLevelId is 6.
    if (!remoteData->androidRateUsPopUpEnabled || gm.currentLevelId != remoteData->androidRateUsPopUpLevel + 1 ||
        !biased)
        return;
    ++gm.isPopUpOpen;
    // The request and the delay after it can outlast the manager, so both callbacks check the
    // reference before touching it.
    engine::Ref<game::GameManager> host(&gm);
    Sdk().RequestJudgement([host] {
        // The counter keeps the debug keys blocked a little past the prompt's closing.
        if (auto* manager = host.Get())
            Tolvane::Util::SuperInvoke(*manager, [host] {
                if (auto* later = host.Get()) --later->isPopUpOpen;
            }, kRatingHoldSeconds);
    });
}

}  // namespace app
