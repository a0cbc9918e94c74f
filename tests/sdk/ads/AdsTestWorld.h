#pragma once
// The ad module as the app starts it, against the scripted mediation SDK: the service and
// the module registered from their hooks, remote settings settled (without providers), and
// the module started. Unit ids: "inter-main" and "rewarded-main".
#include <string>
#include <vector>

#include "ScriptedMediationSdk.h"
#include "sdk/ads/ApplovinMediationService.h"
#include "sdk/ads/Tovalo.h"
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

}  // namespace adstest
