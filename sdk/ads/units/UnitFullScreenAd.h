#pragma once
// One mediation ad unit of a full-screen format, as an IAdFullScreen: load and show for that
// unit, and the SDK's callbacks for it turned into events and records on the main thread.
// It keeps no policy (retries, caps, the banner are the facades'). UnitInterstitialAd and
// UnitRewardedVideoAd differ only in their texts and in the reward.
#include <memory>
#include <string>

#include "engine/core/AliveToken.h"
#include "sdk/ads/module/IAd.h"
#include "sdk/ads/outside/MediationSdk.h"
#include "sdk/ads/units/AdUnitRecords.h"
#include "sdk/ads/units/LoadGate.h"
#include "sdk/core/logging/ILog.h"

namespace BrenmoorGames::TovaloModule {

/// What one family of units writes and asks the SDK for.
struct UnitAdTexts {
    FullScreenFormat format;
    const char* formatName;     // AdDTO.Format at a load request
    const char* initPrefix;     // "[UNITINTERSTITIALAD] "
    const char* prefix;         // before each line but the init ones
    bool logsLoadSteps;         // the debug lines of Load and of the block operations
    const char* invalidId;      // the error of a Load without unit id
    const char* onLoaded;
    const char* onLoadFailed;
    const char* onDisplayed;
    const char* onDisplayFailed;
    const char* onClicked;
    const char* onHidden;
    const char* onRevenuePaid;
};

class UnitFullScreenAd : public IAdFullScreen, public IApplovinAd {
public:
    /// `sdk` and `log` outlive the unit; `adUnitId` is trimmed.
    UnitFullScreenAd(MediationSdk& sdk, Utilities::ILog& log, const std::string& adUnitId, const UnitAdTexts& texts);
    ~UnitFullScreenAd() override;
    UnitFullScreenAd(const UnitFullScreenAd&) = delete;
    UnitFullScreenAd& operator=(const UnitFullScreenAd&) = delete;

    const std::string& AdUnitId() const { return adUnitId_; }
    bool Initialized() const { return subscription_ != 0; }
    /// Its revenue is the one stated for the last successfully loaded ad.
    const AdUnitRecords& Records() const { return records_; }

    bool Enabled() const override { return !adUnitId_.empty(); }
    bool IsLoaded() const override;
    bool IsLoading() const override { return isLoading_; }
    bool IsShowing() const override { return isShowing_; }
    void Initialize() override;
    void Load() override;
    void Show(const AdTag& adTag) override;
    void BlockLoad() override;
    void UnblockLoad() override;

protected:
    Utilities::ILog& Log() const { return log_; }
    /// Just before the SDK's show call.
    virtual void BeforeShow() {}
    /// The flag Closed carries for this show.
    virtual bool TakeClosedFlag() { return true; }
    /// Rewarded units add the reward callback.
    virtual void AddCallbacks(MediationSdk::FullScreenCallbacks& /*callbacks*/) {}
    /// Runs `work` on the main thread while this unit lives; dropped (and logged) after.
    void Post(std::function<void()> work);

private:
    void OnLoaded(const AdInfo& info);
    void OnLoadFailed(const ErrorInfo& error);
    void OnDisplayed();
    void OnDisplayFailed(const ErrorInfo& error);
    void OnClicked();
    void OnHidden();
    void OnRevenuePaid(const AdInfo& info);
    /// The error record of `ad`, the record of the load that failed.
    void ReportError(AdOpError op, const ErrorInfo& error, const AdData& ad);
    void LoadStep(const std::string& line) const;

    MediationSdk& sdk_;
    Utilities::ILog& log_;
    const std::string adUnitId_;
    const UnitAdTexts& texts_;
    AdUnitRecords records_;
    LoadGate loadGate_;
    bool isLoading_ = false;
    bool isShowing_ = false;
    Toolkin::SubscriptionId subscription_ = 0;
    engine::AliveToken alive_;
};

}  // namespace BrenmoorGames::TovaloModule
