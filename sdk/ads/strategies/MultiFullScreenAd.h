#pragma once
// Several ad units of one full-screen format behind one IAdFullScreen: the first unit loads
// alone at start-up, the others after it answers or after a time-out, then all stay loaded
// in parallel and each show goes to the loaded unit whose ad promised the most revenue. A
// unit kept selected for too long is passed over once, so the others get shown too.
// MultiInterstitialAd and MultiRewardedVideoAd differ only in their texts, settings and units.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/mediation/ApplovinMediationServiceConfig.h"
#include "sdk/ads/module/AdClock.h"
#include "sdk/ads/module/IAd.h"
#include "sdk/ads/module/TovaloConfig.h"
#include "sdk/ads/units/LoadGate.h"
#include "sdk/ads/units/UnitFullScreenAd.h"
#include "sdk/core/logging/ILog.h"

namespace BrenmoorGames::TovaloModule {

/// What one family of multi-unit ads writes and which settings it reads. Every text is
/// written after `prefix`; "{0}".. are positional.
struct MultiAdFamily {
    const char* prefix;              // "[MULTIINTERAD] "
    const char* initialize;          // "Initialize interstitials"
    bool logsFirstLoad;              // "Load request to .. as first ad!"
    bool logsOperations;             // the lines of Load, Show and the block operations
    bool skipsInitializedUnits;      // else every unit is asked (a unit ignores a second time)
    const char* timeoutContext;      // the time-out manager's context of the first ad
    const char* firstTimeout;        // "First interstitial timeout. Continue..."
    const char* current;             // "{0}" unit id, "{1}" its revenue
    const char* noCurrent;
    const char* unit;                // "{0}" unit id, "{1}" its revenue
    const char* switchedTo;          // followed by the quoted unit id
    float (ApplovinMediationServiceConfig::*firstAdTimeout)() const;
    float (ApplovinMediationServiceConfig::*forceSwitchInterval)() const;
    bool TovaloConfig::*autoLoadAfterClose;
};

class MultiFullScreenAd : public IAdFullScreen, public IApplovinAd {
public:
    using Units = std::vector<std::unique_ptr<UnitFullScreenAd>>;

    /// `units` in order of preference on equal revenue; `config` and `log` outlive this.
    MultiFullScreenAd(Units units, const ApplovinMediationServiceConfig& config, Utilities::ILog& log,
                      const MultiAdFamily& family);
    ~MultiFullScreenAd() override;
    MultiFullScreenAd(const MultiFullScreenAd&) = delete;
    MultiFullScreenAd& operator=(const MultiFullScreenAd&) = delete;

    const Units& AllUnits() const { return units_; }
    /// The unit of the latest selection (the first unit before any show); null without units.
    UnitFullScreenAd* Selected() const { return selected_; }
    /// Id of the unit the selection last switched to; empty before the first show.
    const std::string& LastSwitchedUnitId() const { return lastSwitchedUnitId_; }

    bool Enabled() const override;
    bool IsLoaded() const override;
    bool IsLoading() const override;
    bool IsShowing() const override;
    void Initialize() override;
    void Load() override;
    void Show(const AdTag& adTag) override;
    void BlockLoad() override;
    void UnblockLoad() override;

private:
    void Line(const std::string& text) const;
    void OperationLine(const std::string& text) const;
    void Forward(UnitFullScreenAd& unit);
    void WaitForFirst();
    void StopWaitingForFirst();
    void OnFirstAdTimeout();
    void ContinueAfterFirst();
    /// The unit to show now by score; makes it the selected one.
    UnitFullScreenAd* SelectByRevenue();
    double Score(const UnitFullScreenAd& unit, AdClock::Time now) const;
    double SecondsSinceSwitch(const std::string& unitId, AdClock::Time now) const;

    const Units units_;
    const ApplovinMediationServiceConfig& config_;
    Utilities::ILog& log_;
    const MultiAdFamily& family_;
    UnitFullScreenAd* const first_;
    UnitFullScreenAd* selected_;
    std::string lastSwitchedUnitId_;
    std::map<std::string, AdClock::Time> switchDates_;
    bool initialized_ = false;
    bool waitingForFirst_ = false;
    LoadGate loadGate_;
};

}  // namespace BrenmoorGames::TovaloModule
