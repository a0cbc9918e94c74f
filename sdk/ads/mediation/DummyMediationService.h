#pragma once
// A simulated mediation service driven by DummyMediationServiceConfig: full-screen formats
// only (no banner or MREC objects). Registered by tests that want the module without a
// mediation SDK. Main thread.
#include <memory>
#include <vector>

#include "sdk/ads/mediation/DummyMediationServiceConfig.h"
#include "sdk/ads/module/IMediationService.h"
#include "sdk/ads/units/DummyFullScreenAd.h"

namespace BrenmoorGames::TovaloModule {

class DummyMediationService final : public IMediationService, public IAppOpenAdHandler {
public:
    explicit DummyMediationService(DummyMediationServiceConfig config) : config_(std::move(config)) {}

    bool Ready() const override { return result_ == Toolkin::InitializationResult::Initialized && completed_; }
    /// Answers at once with InitializeSuccessfully; the ad objects exist from then on.
    void Initialize() override;
    void WhenReady(ReadyCallback callback) override;
    void OpenDebugMenu() override {}
    const IMediationServiceConfig& ServiceConfig() override { return config_; }
    std::string TypeName() const override { return "DummyMediationService"; }

    IAdPartialScreen* Banner() override { return nullptr; }
    IAdFullScreen* Interstitial() override { return interstitial_.get(); }
    IAdFullScreen* RewardedVideo() override { return rewardedVideo_.get(); }
    IAdFullScreen* AppOpen() override { return appOpen_.get(); }

private:
    DummyMediationServiceConfig config_;
    std::unique_ptr<DummyFullScreenAd> interstitial_, rewardedVideo_, appOpen_;
    std::vector<ReadyCallback> waiters_;
    bool completed_ = false;
    Toolkin::InitializationResult result_ = Toolkin::InitializationResult::FailedToInitialize;
};

}  // namespace BrenmoorGames::TovaloModule
