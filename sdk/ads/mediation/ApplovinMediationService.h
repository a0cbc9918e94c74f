#pragma once
// The mediation service on the mediation SDK: starts the SDK once consent is settled, with
// the privacy and test switches, and owns one ad object per format. SDK callbacks are
// filtered by ad unit id on the SDK's thread and handled on the main thread; callbacks for
// units nobody owns, or arriving after tear-down, are logged and dropped.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AliveToken.h"
#include "sdk/ads/mediation/ApplovinMediationServiceConfig.h"
#include "sdk/ads/module/IMediationService.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/ads/outside/MediationSdk.h"
#include "sdk/ads/strategies/BusinessBannerAd.h"
#include "sdk/ads/strategies/BusinessInterstitialAd.h"
#include "sdk/ads/strategies/BusinessRewardedVideoAd.h"
#include "sdk/ads/units/ApplovinAppOpenAd.h"
#include "sdk/ads/units/ApplovinMrecAd.h"
#include "sdk/core/lifecycle/Service.h"

namespace BrenmoorGames::TovaloModule {

class ApplovinMediationService final
    : public Toolkin::Service<ApplovinMediationService, Tovalo, TovaloConfig, TovaloDebugger>,
      public IMediationService,
      public IAppOpenAdHandler,
      public IMrecAdHandler,
      public IBannerAreaHandler {
    using Base = Toolkin::Service<ApplovinMediationService, Tovalo, TovaloConfig, TovaloDebugger>;

public:
    static constexpr const char* kTag = "Tovalo-Applovin";
    static constexpr Utilities::AddToLoggerConfig kLoggerEntry{kTag, Utilities::LogLevel::Info, Utilities::LogLevel::Info,
                                                               Utilities::LogLevel::Error};

    /// The SDK the service talks to; the app sets it before the hooks run. Not owned. A
    /// change tears down the ad objects of the previous SDK (their callbacks are dropped).
    static void UseSdk(MediationSdk* sdk);
    /// The asset "Config/ApplovinMediationServiceConfig", or its defaults when missing.
    static const ApplovinMediationServiceConfig& Configuration();

    ~ApplovinMediationService() override;

    Utilities::ILog& Logger() override;
    void RegisterToModule() override { Tovalo::RegisterService(*this); }

    bool Ready() const override { return Base::Ready(); }
    void Initialize() override { Base::Initialize(); }
    void WhenReady(ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }
    void OpenDebugMenu() override;
    const IMediationServiceConfig& ServiceConfig() override { return Configuration(); }
    std::string TypeName() const override { return "ApplovinMediationService"; }

    IAdPartialScreen* Banner() override { return banner_.get(); }
    IAdFullScreen* Interstitial() override { return interstitial_.get(); }
    IAdFullScreen* RewardedVideo() override { return rewardedVideo_.get(); }
    /// Exists from construction; it listens to the SDK once the SDK has started.
    IAdFullScreen* AppOpen() override { return appOpen_.get(); }
    IAdPartialScreen* Mrec() override { return mrec_.get(); }
    std::optional<engine::Rect> BannerArea(engine::Vec2 screenPixels) override;

    BusinessInterstitialAd* BusinessInterstitial() { return interstitial_.get(); }
    BusinessRewardedVideoAd* BusinessRewardedVideo() { return rewardedVideo_.get(); }
    BusinessBannerAd* BusinessBanner() { return banner_.get(); }
    ApplovinMrecAd* ApplovinMrec() { return mrec_.get(); }
    ApplovinAppOpenAd& ApplovinAppOpen() { return *appOpen_; }

protected:
    void OnInitialize(SetResult setResult) override;
    void OnInject() override;

private:
    friend Base;
    ApplovinMediationService();

    void TearDownAdObjects();
    void ReportAdUnitIdProblems(const ApplovinMediationServiceConfig& config);
    void StartSdk();
    void OnSdkStarted(const SdkConfiguration& configuration);
    /// Logs callbacks of `format` for units none of the ad objects owns.
    void WatchForUnknownUnits(FullScreenFormat format, std::vector<std::string> known);
    /// What the fast banner holds back: the other formats' objects that honour blocking.
    std::vector<IApplovinAd*> BlockableByBanner();

    SetResult initResult_;
    std::unique_ptr<BusinessInterstitialAd> interstitial_;
    std::unique_ptr<BusinessRewardedVideoAd> rewardedVideo_;
    std::unique_ptr<ApplovinMrecAd> mrec_;
    std::unique_ptr<BusinessBannerAd> banner_;
    std::unique_ptr<ApplovinAppOpenAd> appOpen_;
    std::vector<Toolkin::SubscriptionId> subscriptions_;
    engine::AliveToken alive_;

    static inline MediationSdk* sdk_ = nullptr;
};

}  // namespace BrenmoorGames::TovaloModule
