#pragma once
// The ad module as the app starts it, against the scripted mediation SDK: the service and
// the module registered from their hooks, remote settings settled (without providers), and
// the module started. Unit ids: "inter-main" and "rewarded-main". Beside it the held ad
// clock and a recorder of what an ad object raises.
#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "ScriptedMediationSdk.h"
#include "sdk/ads/mediation/ApplovinMediationService.h"
#include "sdk/ads/module/AdClock.h"
#include "sdk/ads/module/CappedFullScreenAdFacade.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace adstest {

inline constexpr const char* kInterUnit = "inter-main";
inline constexpr const char* kRewardedUnit = "rewarded-main";
inline constexpr const char* kServiceConfig = R"({"_maxSdkKey": "key-1",
    "_androidInterstitialAdUnitID": "inter-main", "_androidRewardedVideoAdUnitID": "rewarded-main"})";
/// No automatic loads, no caps: each test turns on what it looks at.
inline constexpr const char* kQuietTovaloConfig = R"({"AutoLoadBannerAfterInit": false,
    "AutoLoadInterstitialAfterInit": false, "AutoLoadRewardedVideoAfterInit": false,
    "AutoLoadInterstitialAfterClose": false, "AutoLoadRewardedVideoAfterClose": false})";

class AdsTestWorld {
public:
    /// `mediation` (outliving the world) takes the scripted SDK's place.
    explicit AdsTestWorld(const std::string& tovaloConfig = kQuietTovaloConfig,
                          const std::string& serviceConfig = kServiceConfig, MediationSdk* mediation = nullptr)
        : mediation_(mediation ? mediation : &sdk) {
        WriteConfigs(tovaloConfig, serviceConfig);
        ApplovinMediationService::UseSdk(mediation_);
    }
    ~AdsTestWorld() { ApplovinMediationService::UseSdk(nullptr); }

    void WriteConfigs(const std::string& tovaloConfig, const std::string& serviceConfig) {
        world.WriteConfig("NimbraConfig", R"({"Enabled": true})");
        world.WriteConfig("TovaloConfig", tovaloConfig);
        world.WriteConfig("ApplovinMediationServiceConfig", serviceConfig);
    }

    /// The hooks, Nimbra and Tovalo's start, and frames for the SDK's answers.
    void Launch() {
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        ApplovinMediationService::Inject();
        Tovalo::Inject();
        BrenmoorGames::NimbraModule::Nimbra::Instance().Initialize();
        Tovalo::Instance().Initialize();
        world.Step(3);
    }
    /// A new launch on the same preferences: the process ends (after a global save when
    /// `saved`) and starts again.
    void Restart() {
        ApplovinMediationService::UseSdk(nullptr);
        testsupport::SdkSingletons::Reset();
        BrenmoorGames::Toolkin::StartupHooks::BeginLaunch();
        ApplovinMediationService::UseSdk(mediation_);
    }

    void SetOnline(bool online) {
        using BrenmoorGames::Toolkin::NetworkReachability;
        const auto reachability = online ? sdktest::SdkTestWorld::Reachable() : NetworkReachability::NotReachable;
        BrenmoorGames::Toolkin::SystemReachability::SetOverride(reachability);
        BrenmoorGames::Toolkin::InternetConnectionManager::SetNetworkReachability(reachability);
    }

    /// Loads through the facade and answers with a fill.
    void FillInterstitial() {
        Tovalo::Interstitial().Load();
        sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit);
        world.Step();
    }
    void FillRewarded() {
        Tovalo::RewardedVideo().Load();
        sdk.Loaded(FullScreenFormat::Rewarded, kRewardedUnit);
        world.Step();
    }
    /// The SDK's calls that begin with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& call : sdk.calls)
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }
    std::vector<std::string> Lines(const char* tag = Tovalo::kTag) const { return sdktest::Lines(capture, tag); }

    ScriptedMediationSdk sdk;  // first: it outlives the singletons that hold it
    sdktest::SdkTestWorld world;
    engine::PlatformLog::ScopedCapture capture;

private:
    MediationSdk* mediation_;
};

/// The ad clock held still while the object lives, so caps and intervals read in whole
/// seconds; AdClock::Advance moves it.
class HeldAdClock {
public:
    explicit HeldAdClock(AdClock::Time at = MarchFirstNoon()) { AdClock::HoldAt(at); }
    ~HeldAdClock() { AdClock::Release(); }
    HeldAdClock(const HeldAdClock&) = delete;
    HeldAdClock& operator=(const HeldAdClock&) = delete;

    static AdClock::Time MarchFirstNoon() {
        return std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours(12);
    }
};

/// What one ad object raised, in order, and on which thread: "Loaded", "Closed(true)",
/// "Error Load 204", "Revenue 0.02", ... Its handlers leave with it, so it must not outlive
/// the object.
class AdEventRecorder {
public:
    explicit AdEventRecorder(IAd& ad) : ad_(ad) {
        Note(ad.Loaded, "Loaded");
        Note(ad.LoadedStatusChanged, "LoadedStatusChanged");
        Note(ad.FailedToLoad, "FailedToLoad");
        Note(ad.Shown, "Shown");
        Note(ad.Clicked, "Clicked");
        ad.AdDataObtained.Add(Key(), [this](AdData) { Record("AdDataObtained"); });
        ad.ErrorDataObtained.Add(Key(), [this](AdData, AdErrorData e) {
            Record(fmt::format("Error {} {}", ToString(e->OpType), e->Reason));
        });
        ad.RevenueDataObtained.Add(Key(), [this](AdData, AdRevenueData r) { Record(fmt::format("Revenue {}", r->Revenue())); });
    }
    explicit AdEventRecorder(IAdFullScreen& ad) : AdEventRecorder(static_cast<IAd&>(ad)) {
        Note(ad.FailedToShow, "FailedToShow");
        ad.Closed.Add(Key(), [this](bool r) { Record(r ? "Closed(true)" : "Closed(false)"); });
        fullScreen_ = &ad;
    }
    explicit AdEventRecorder(CappedFullScreenAdFacade& ad) : AdEventRecorder(static_cast<IAdFullScreen&>(ad)) {
        Note(ad.Capped, "Capped");
    }
    ~AdEventRecorder() {
        for (engine::Event<>* event : plain_) event->Remove(Key());
        ad_.AdDataObtained.Remove(Key());
        ad_.ErrorDataObtained.Remove(Key());
        ad_.RevenueDataObtained.Remove(Key());
        if (fullScreen_) fullScreen_->Closed.Remove(Key());
    }
    AdEventRecorder(const AdEventRecorder&) = delete;
    AdEventRecorder& operator=(const AdEventRecorder&) = delete;

    /// Another event of the object (a facade's Capped), recorded under `name`.
    void Note(engine::Event<>& event, const char* name) {
        event.Add(Key(), [this, name] { Record(name); });
        plain_.push_back(&event);
    }
    /// How often `name` was recorded.
    long Count(std::string_view name) const { return std::count(events.begin(), events.end(), name); }

    std::vector<std::string> events;
    std::vector<std::thread::id> threads;

private:
    engine::DelegateKey Key() const { return engine::DelegateKey::Named(this); }
    void Record(std::string name) {
        events.push_back(std::move(name));
        threads.push_back(std::this_thread::get_id());
    }

    IAd& ad_;
    IAdFullScreen* fullScreen_ = nullptr;
    std::vector<engine::Event<>*> plain_;
};

}  // namespace adstest
