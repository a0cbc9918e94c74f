#pragma once
// One banner or MREC ad unit of the mediation SDK as an IAdPartialScreen: its records, its
// state, load blocking, and the SDK's view callbacks turned into state changes and events
// on the main thread. UnitBannerAd and ApplovinMrecAd add how the view is created and what
// they log.
#include <memory>
#include <string>

#include "engine/core/AliveToken.h"
#include "sdk/ads/module/IAd.h"
#include "sdk/ads/outside/MediationSdk.h"
#include "sdk/ads/units/AdUnitRecords.h"
#include "sdk/ads/units/LoadGate.h"
#include "sdk/core/logging/ILog.h"

namespace BrenmoorGames::TovaloModule {

class AdViewUnit : public IAdPartialScreen, public IApplovinAd {
public:
    /// `sdk` and `log` outlive the unit; `adUnitId` is trimmed.
    AdViewUnit(MediationSdk& sdk, Utilities::ILog& log, AdViewFormat format, const std::string& adUnitId);
    ~AdViewUnit() override;
    AdViewUnit(const AdViewUnit&) = delete;
    AdViewUnit& operator=(const AdViewUnit&) = delete;

    const std::string& AdUnitId() const { return adUnitId_; }
    bool Initialized() const { return subscription_ != 0; }
    /// Its revenue is the one stated with the last fill, refreshes included.
    const AdUnitRecords& Records() const { return records_; }

    bool Enabled() const override { return !adUnitId_.empty(); }
    bool IsLoaded() const override { return isLoaded_; }
    bool IsLoading() const override { return isLoading_; }
    bool IsShowing() const override { return isShowing_; }
    bool IsDestroyed() const override { return isDestroyed_; }
    /// While blocked a load is remembered; otherwise nothing when loaded or loading.
    void Load() final;
    void Show(const AdTag& adTag) override;
    void Hide() override;
    void Destroy() override;
    void BlockLoad() override;
    void UnblockLoad() override;

protected:
    enum class Callback { Loaded, LoadFailed, Clicked, RevenuePaid, Expanded, Collapsed };
    enum class Operation { Show, Hide, Destroy };

    /// Past the block and state checks: checks the id and creates the view.
    virtual void StartLoad() = 0;
    /// The lines of one callback; `detail` is the ad-info's or error's text.
    virtual void LogCallback(Callback callback, const std::string& detail) = 0;
    /// The lines of Show, Hide and Destroy.
    virtual void LogOperation(Operation /*operation*/) {}

    /// Subscribes the six view callbacks; with `filterById` callbacks of other units are ignored.
    void SubscribeCallbacks(bool filterById);
    /// Fresh records for a load request.
    void NewRecords(const char* formatName) { records_.StartLoad(adUnitId_, formatName); }
    /// The state of a load request, then LoadedStatusChanged.
    void MarkLoading();
    /// Each payment gets a record of its own; otherwise the load's record takes the revenue.
    void SetNewRevenueRecordPerPayment(bool fresh) { newRevenueRecordPerPayment_ = fresh; }
    MediationSdk& Sdk() const { return sdk_; }
    Utilities::ILog& Log() const { return log_; }
    AdViewFormat Format() const { return format_; }
    std::string CustomDataJson() const { return records_.ExtraParametersJson(); }

private:
    void Post(std::function<void()> work);
    void OnLoaded(const AdInfo& info);
    void OnLoadFailed(const ErrorInfo& error);
    void OnRevenuePaid(const AdInfo& info);

    MediationSdk& sdk_;
    Utilities::ILog& log_;
    const AdViewFormat format_;
    const std::string adUnitId_;
    AdUnitRecords records_;
    LoadGate loadGate_;
    bool isLoaded_ = false;
    bool isLoading_ = false;
    bool isShowing_ = false;
    bool isDestroyed_ = true;
    bool newRevenueRecordPerPayment_ = true;
    Toolkin::SubscriptionId subscription_ = 0;
    engine::AliveToken alive_;
};

}  // namespace BrenmoorGames::TovaloModule
