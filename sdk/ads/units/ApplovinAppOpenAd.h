#pragma once
// The mediation network's app-open ad: the one app-open unit, loaded and shown through the
// SDK, its callbacks turned into events and records on the main thread. It keeps no policy
// (retries, the cap and reloads are the facade's) and takes no part in the banner's load
// blocking. The unit id is read from the configuration at every use, so a remote change
// applies to the next load.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AliveToken.h"
#include "sdk/ads/module/IAd.h"
#include "sdk/ads/outside/MediationSdk.h"
#include "sdk/ads/units/AdUnitRecords.h"
#include "sdk/core/logging/ILog.h"

namespace BrenmoorGames::TovaloModule {

class ApplovinAppOpenAd final : public IAdFullScreen {
public:
    /// `log` outlives the ad; `appOpenId` answers the configured unit id.
    ApplovinAppOpenAd(Utilities::ILog& log, std::function<std::string()> appOpenId);
    ~ApplovinAppOpenAd() override;
    ApplovinAppOpenAd(const ApplovinAppOpenAd&) = delete;
    ApplovinAppOpenAd& operator=(const ApplovinAppOpenAd&) = delete;

    /// The SDK to talk to from now on (not owned; null: none). Leaving one drops its
    /// subscription, any callback of it still on its way, and the state of its load.
    void Attach(MediationSdk* sdk);
    /// Subscribed to the SDK's callbacks.
    bool Listening() const { return subscription_ != 0; }

    /// Its stated revenue stays 0: nothing ranks app-open ads by it.
    const AdUnitRecords& Records() const { return records_; }

    /// An app-open unit is configured.
    bool Enabled() const override { return !UnitId().empty(); }
    /// Enabled, the SDK started, and the SDK has an ad ready for the unit.
    bool IsLoaded() const override;
    bool IsLoading() const override { return isLoading_; }
    bool IsShowing() const override { return isShowing_; }
    /// Subscribes to the attached SDK's app-open callbacks; the service calls it once.
    void Initialize() override;
    /// Silent while loaded or loading.
    void Load() override;
    /// Hands the show to the SDK as asked; the facade's callers test IsLoaded.
    void Show(const AdTag& adTag) override;

private:
    std::string UnitId() const;
    void Unsubscribe();
    /// Runs `work` on the main thread unless this ad left the SDK first.
    void Post(std::function<void()> work);
    void OnLoaded(const std::string& unitId, const AdInfo& info);
    void OnLoadFailed(const std::string& unitId, const ErrorInfo& error);
    void OnDisplayed(const std::string& unitId);
    void OnDisplayFailed(const std::string& unitId, const ErrorInfo& error);
    void OnClicked(const std::string& unitId);
    void OnHidden(const std::string& unitId);
    void OnRevenuePaid(const std::string& unitId, const AdInfo& info);
    /// The error record of `ad`, the record of the load that failed.
    void ReportError(AdOpError op, const ErrorInfo& error, const AdData& ad);

    Utilities::ILog& log_;
    const std::function<std::string()> appOpenId_;
    AdUnitRecords records_;
    MediationSdk* sdk_ = nullptr;
    Toolkin::SubscriptionId subscription_ = 0;
    bool isLoading_ = false;
    bool isShowing_ = false;
    engine::AliveToken alive_;
};

}  // namespace BrenmoorGames::TovaloModule
