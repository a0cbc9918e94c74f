#pragma once
// The banner object the mediation service hands to the facade. With a fast banner unit it
// first loads that unit alone, holding back the loads of the other formats until the fast
// banner is shown or its time-out passes, and then hands over to the multi banner over all
// banner units. Without one, the default unit banner serves for the whole process. Every
// call goes to the current object, whose events are raised again here. Main thread.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AliveToken.h"
#include "sdk/ads/strategies/MultipleBannerAd.h"
#include "sdk/ads/units/UnitBannerRegistry.h"

namespace BrenmoorGames::TovaloModule {

class BusinessBannerAd final : public IAdPartialScreen {
public:
    static constexpr const char* kPrefix = "[BANNERBUSINESS] ";
    static constexpr const char* kTimeoutContext = "FastBannerTimeout";
    /// The service's other ad objects whose loads the fast banner holds back.
    using BlockableAds = std::function<std::vector<IApplovinAd*>()>;

    BusinessBannerAd(MediationSdk& sdk, Utilities::ILog& log, const ApplovinMediationServiceConfig& config,
                     BlockableAds blockable);
    ~BusinessBannerAd() override;
    BusinessBannerAd(const BusinessBannerAd&) = delete;
    BusinessBannerAd& operator=(const BusinessBannerAd&) = delete;

    IAdPartialScreen& Current() const { return *current_; }
    UnitBannerAd& DefaultBanner() const { return defaultBanner_; }
    /// Null without a fast banner unit.
    UnitBannerAd* FastBanner() const { return fastBanner_; }
    MultipleBannerAd& MultiBanner() const { return *multiBanner_; }

    bool Enabled() const override { return current_->Enabled(); }
    bool IsLoaded() const override { return current_->IsLoaded(); }
    bool IsLoading() const override { return current_->IsLoading(); }
    bool IsShowing() const override { return current_->IsShowing(); }
    bool IsDestroyed() const override { return current_->IsDestroyed(); }
    void Initialize() override;
    void Load() override;
    void Show(const AdTag& adTag) override;
    void Hide() override;
    void Destroy() override;

private:
    bool InFastBannerPhase() const { return fastBanner_ && current_ == fastBanner_; }
    void SetBlocked(bool blocked);
    void OnFastBannerTimeout();
    void ContinueAfterFastBanner();
    void ShowCurrentAfterMultiLoaded();
    void LogCurrent(const char* format) const;

    Utilities::ILog& log_;
    const ApplovinMediationServiceConfig& config_;
    BlockableAds blockable_;
    UnitBannerRegistry registry_;
    UnitBannerAd& defaultBanner_;
    UnitBannerAd* fastBanner_ = nullptr;
    std::unique_ptr<MultipleBannerAd> multiBanner_;
    IAdPartialScreen* current_ = nullptr;
    AdTag adTag_;
    bool showMultiBannerAfterFastBanner_ = false;
    bool waitingForFastBanner_ = false;
    engine::AliveToken alive_;  // the time-out may fire after us
};

}  // namespace BrenmoorGames::TovaloModule
