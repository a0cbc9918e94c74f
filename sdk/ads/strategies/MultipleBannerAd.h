#pragma once
// Several unit banners loaded side by side, standing for one banner: a timed routine polls
// their revenues and keeps the best-paying loaded one selected (on screen when the group is
// shown), and rotates out one that has been shown longer than the force-switch interval.
// Every event of every member is raised again here. Main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AliveToken.h"
#include "engine/time/Routine.h"
#include "sdk/ads/mediation/ApplovinMediationServiceConfig.h"
#include "sdk/ads/units/UnitBannerRegistry.h"

namespace BrenmoorGames::TovaloModule {

class MultipleBannerAd final : public IAdPartialScreen {
public:
    static constexpr const char* kPrefix = "[MULTIBANNERAD] ";

    /// One member per distinct trimmed id of `ids`, in order, from `registry`. The selected
    /// banner is the first of `existing` that is showing, else the first member.
    MultipleBannerAd(UnitBannerRegistry& registry, const std::vector<std::string>& ids,
                     const std::vector<UnitBannerAd*>& existing, Utilities::ILog& log,
                     const ApplovinMediationServiceConfig& config);
    ~MultipleBannerAd() override;
    MultipleBannerAd(const MultipleBannerAd&) = delete;
    MultipleBannerAd& operator=(const MultipleBannerAd&) = delete;

    const std::vector<UnitBannerAd*>& Banners() const { return bannerList_; }
    UnitBannerAd* Selected() const { return selectedBanner_; }

    bool Enabled() const override { return selectedBanner_ && !selectedBanner_->AdUnitId().empty(); }
    bool IsLoaded() const override { return selectedBanner_ && selectedBanner_->IsLoaded(); }
    bool IsLoading() const override { return selectedBanner_ && selectedBanner_->IsLoading(); }
    bool IsShowing() const override { return selectedBanner_ && selectedBanner_->IsShowing(); }
    bool IsDestroyed() const override { return selectedBanner_ && selectedBanner_->IsDestroyed(); }
    /// Initializes the members and starts the selection routine; once.
    void Initialize() override;
    void Load() override;
    void Show(const AdTag& adTag) override;
    void Hide() override;
    void Destroy() override;

    /// One pass of the selection routine.
    void Select();

private:
    /// Ends at its next wake once `alive` has expired.
    static engine::Routine SelectionRoutine(engine::AliveToken::Watch alive, MultipleBannerAd* self);
    void SwitchTo(UnitBannerAd& banner);
    double Now() const;
    double SecondsSinceShown(const UnitBannerAd& banner) const;

    Utilities::ILog& log_;
    const ApplovinMediationServiceConfig& config_;
    std::vector<UnitBannerAd*> bannerList_;
    UnitBannerAd* selectedBanner_ = nullptr;
    std::map<std::string, double> lastShownDate_;  // real seconds of the frame clock
    AdTag currentAdTag_;
    bool initialized_ = false;
    engine::AliveToken alive_;
};

}  // namespace BrenmoorGames::TovaloModule
