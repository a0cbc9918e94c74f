#pragma once
// The advertising module. Game code talks only to its five facades; behind them sits the one
// registered mediation service. The facades exist for the whole process, so game code may
// subscribe to their events before the module starts. Main thread, except IsTesterDevice.
#include <atomic>
#include <memory>

#include "engine/core/AliveToken.h"
#include "sdk/ads/module/AppOpenAd.h"
#include "sdk/ads/module/BannerAd.h"
#include "sdk/ads/module/IAdRevenueReporting.h"
#include "sdk/ads/module/IMediationService.h"
#include "sdk/ads/module/InterstitialAd.h"
#include "sdk/ads/module/MrecAd.h"
#include "sdk/ads/module/RewardedVideoAd.h"
#include "sdk/ads/module/TovaloConfig.h"
#include "sdk/ads/module/TovaloDebugger.h"
#include "sdk/ads/module/TovaloUtility.h"
#include "sdk/core/lifecycle/Module.h"
#include "sdk/core/logging/AddToLoggerConfig.h"
#include "sdk/core/runtime/NetworkReachability.h"
#include "sdk/core/vaultry/Vaultry.h"

namespace BrenmoorGames::TovaloModule {

class Tovalo final : public Toolkin::Module<Tovalo, TovaloConfig, TovaloDebugger> {
public:
    static constexpr const char* kTag = "Tovalo";
    static constexpr const char* kStoreId = "Tovalo";
    static constexpr const char* kFirstSessionKey = "FirstSession";
    static constexpr const char* kCumulativeRevenueKey = "CumulativeRevenue";
    static constexpr Utilities::AddToLoggerConfig kLoggerEntry{kTag, Utilities::LogLevel::Info, Utilities::LogLevel::Info,
                                                               Utilities::LogLevel::Error};

    Utilities::ILog& Logger() override;

    static BannerAd& Banner() { return TheFacades().banner; }
    static InterstitialAd& Interstitial() { return TheFacades().interstitial; }
    static RewardedVideoAd& RewardedVideo() { return TheFacades().rewardedVideo; }
    static AppOpenAd& AppOpen() { return TheFacades().appOpen; }
    static MrecAd& Mrec() { return TheFacades().mrec; }

    /// The first registration wins. `service` outlives the module.
    static void RegisterService(IMediationService& service);
    /// Null until a service registered.
    static IMediationService* Service() { return Instance().service_; }
    static void OpenDebugMenu();

    /// True in every launch until the first global save.
    static bool FirstSession();
    /// Lifetime ad revenue in US dollars.
    static double CumulativeRevenue();
    static void SetCumulativeRevenue(double dollars);
    /// The device's advertising id is in TestDeviceIds. Any thread.
    static bool IsTesterDevice() { return Instance().isTesterDevice_; }
    /// The module's store "Tovalo", opened on first use.
    static VaultryModule::Vaultry& Store();

    /// Where every load, error and revenue record goes (the module's TovaloUtility unless
    /// replaced); null: nowhere. Not owned.
    static void UseRevenueReporting(IAdRevenueReporting* reporting) { Instance().revenueReporting_ = reporting; }
    static IAdRevenueReporting* RevenueReporting() { return Instance().revenueReporting_; }

protected:
    void OnInitialize(SetResult setResult) override;
    void OnInject() override;

private:
    friend class Toolkin::Module<Tovalo, TovaloConfig, TovaloDebugger>;
    Tovalo() = default;
    ~Tovalo() override;

    // Made with the module, in the order banner, interstitial, rewarded video, app open, MREC.
    struct Facades {
        BannerAd banner;
        InterstitialAd interstitial;
        RewardedVideoAd rewardedVideo;
        AppOpenAd appOpen;
        MrecAd mrec;
    };
    static Facades& TheFacades() { return Instance().facades_; }

    void InitializeService();
    void CheckTesterDevice();
    void OnServiceReady(Toolkin::InitializationResult result);
    void InitializeAds();
    void OnSave();
    void OnReachabilityChanged(Toolkin::NetworkReachability reachability);
    void OnRewardedVideoClosed(bool result);

    Facades facades_;
    SetResult setResult_;
    IMediationService* service_ = nullptr;
    TovaloUtility revenueUtility_;
    IAdRevenueReporting* revenueReporting_ = &revenueUtility_;
    std::atomic<bool> isTesterDevice_ = false;
    std::unique_ptr<VaultryModule::Vaultry> store_;
    engine::AliveToken alive_;  // continuations to a reset module are dropped
};

}  // namespace BrenmoorGames::TovaloModule
