/*
 * Drives the app-open ad through whichever mediation SDK is attached and turns that SDK's
 * callbacks into events and records. Attach chooses the SDK, Initialize subscribes to it, and Load
 * and Show pass requests on. The answers come back through Post to the On handlers, which update
 * the flags and raise the events. Attach cancels the old subscription, so Initialize has to run
 * again after a change of SDK. The record opened by Load is the one that the fill, error and
 * payment reports build on.
 */
#include "sdk/ads/units/ApplovinAppOpenAd.h"

#include <fmt/format.h>

#include "sdk/ads/mediation/AdUnitId.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace BrenmoorGames::TovaloModule {

// The device entries are gathered once here and handed to the records, which Show later asks for
// its JSON.
ApplovinAppOpenAd::ApplovinAppOpenAd(Utilities::ILog& log, std::function<std::string()> appOpenId)
    : log_(log), appOpenId_(std::move(appOpenId)), records_(ShowCustomData::OfThisDevice()) {}

// Calls into the attached SDK while subscribed, so that SDK must still exist here, or must have
// been detached with Attach(nullptr) while it did.
ApplovinAppOpenAd::~ApplovinAppOpenAd() { Unsubscribe(); }

std::string ApplovinAppOpenAd::UnitId() const { return AdUnitId::Trimmed(appOpenId_()); }

void ApplovinAppOpenAd::Attach(MediationSdk* sdk) {
    // Attaching the same SDK again must change nothing; going on would cancel the subscription and
    // forget a load still under way.
    if (sdk == sdk_) return;
    // Has to come before sdk_ is replaced, because the subscription id belongs to the old SDK.
    Unsubscribe();
    alive_.Renew();  // what the old SDK posted finds its token expired
    isLoading_ = false;
    isShowing_ = false;
    sdk_ = sdk;
}

void ApplovinAppOpenAd::Unsubscribe() {
    if (sdk_ && subscription_ != 0) sdk_->Unsubscribe(subscription_);
    // Zero means not subscribed, so a second call does nothing and Initialize may subscribe again.
    subscription_ = 0;
}

bool ApplovinAppOpenAd::IsLoaded() const {
    if (!sdk_ || !sdk_->IsInitialized()) return false;
    const std::string id = UnitId();
    return !id.empty() && sdk_->IsReady(FullScreenFormat::AppOpen, id);
}

void ApplovinAppOpenAd::Post(std::function<void()> work) {
    // The drop handler captures the log and not this, because it can run after the ad is
    // destroyed; the log outlives the ad.
    Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(alive_, std::move(work), [&log = log_] {
        log.Warn("App open callback arrived after its SDK was left; dropped");
    });
}

void ApplovinAppOpenAd::Initialize() {
    if (!sdk_ || Listening()) return;
    // There is one app-open unit: every callback of the format is ours, whatever id it names.
    MediationSdk::FullScreenCallbacks callbacks;
    // The id and info are copied into the posted work, since the handler runs later, when the
    // SDK's references may no longer be valid.
    callbacks.onLoaded = [this](const std::string& id, const AdInfo& info) { Post([this, id, info] { OnLoaded(id, info); }); };
    callbacks.onLoadFailed = [this](const std::string& id, const ErrorInfo& error) {
        Post([this, id, error] { OnLoadFailed(id, error); });
    };
    callbacks.onDisplayed = [this](const std::string& id, const AdInfo&) { Post([this, id] { OnDisplayed(id); }); };
    callbacks.onClicked = [this](const std::string& id, const AdInfo&) { Post([this, id] { OnClicked(id); }); };
    callbacks.onRevenuePaid = [this](const std::string& id, const AdInfo& info) {
        Post([this, id, info] { OnRevenuePaid(id, info); });
    };
    callbacks.onHidden = [this](const std::string& id, const AdInfo&) { Post([this, id] { OnHidden(id); }); };
    callbacks.onDisplayFailed = [this](const std::string& id, const ErrorInfo& error, const AdInfo&) {
        Post([this, id, error] { OnDisplayFailed(id, error); });
    };
    subscription_ = sdk_->Subscribe(FullScreenFormat::AppOpen, std::move(callbacks));
}

void ApplovinAppOpenAd::Load() {
    if (IsLoaded() || isLoading_) return;
    const std::string id = UnitId();
    if (id.empty()) return log_.Error("App Open ID is invalid");
    if (!sdk_) return log_.Error("App open cannot load: the mediation SDK is not part of the app");
    // The record is opened before the SDK is asked, so the answer finds the record of this load.
    records_.StartLoad(id, "APPOPEN");
    sdk_->Load(FullScreenFormat::AppOpen, id);
    // Listeners of the status change still read IsLoading false.
    LoadedStatusChanged.Invoke();
    isLoading_ = true;
}

void ApplovinAppOpenAd::Show(const AdTag& adTag) {
    if (!sdk_) return log_.Error("App open cannot show: the mediation SDK is not part of the app");
    sdk_->Show(FullScreenFormat::AppOpen, UnitId(), adTag, records_.ExtraParametersJson());
}

void ApplovinAppOpenAd::OnLoaded(const std::string& unitId, const AdInfo& info) {
    log_.Debug("OnAppOpenAdLoaded: " + unitId);
    log_.Debug(info.ToString());
    // Cleared before the events, so their listeners see the load as finished.
    isLoading_ = false;
    Loaded.Invoke();
    LoadedStatusChanged.Invoke();
    // The fill is recorded after the two events above, so their listeners cannot count on it;
    // AdDataObtained is the event that carries it.
    records_.Data()->RecordFill(info, sdk_->GetSdkConfiguration().countryCode);
    records_.Data()->NetworkPlacement.clear();  // the app-open record names no placement
    AdDataObtained.Invoke(records_.Data());
}

void ApplovinAppOpenAd::ReportError(AdOpError op, const ErrorInfo& error, const AdData& ad) {
    // The error is recorded against the ad passed in, which need not be the current record any
    // more.
    ErrorDataObtained.Invoke(ad, records_.RecordError(op, static_cast<int>(error.code), ad));
}

void ApplovinAppOpenAd::OnLoadFailed(const std::string& unitId, const ErrorInfo& error) {
    log_.Error("OnAppOpenAdLoadFailed: " + unitId);
    log_.Error(error.ToString());
    isLoading_ = false;
    FailedToLoad.Invoke();
    ReportError(AdOpError::Load, error, records_.Data());
}

void ApplovinAppOpenAd::OnDisplayed(const std::string& unitId) {
    log_.Debug("OnAppOpenAdDisplayed: " + unitId);
    // Set when the SDK reports the display, not when Show is called, so IsShowing still reads
    // false in between.
    isShowing_ = true;
    Shown.Invoke();
}

void ApplovinAppOpenAd::OnDisplayFailed(const std::string& unitId, const ErrorInfo& error) {
    log_.Error("OnAppOpenAdFailedToDisplay: " + unitId);
    isShowing_ = false;
    // Taken first: a listener of FailedToShow may start the next load, which replaces the record.
    const AdData failed = records_.Data();
    FailedToShow.Invoke();
    ReportError(AdOpError::Display, error, failed);
}

void ApplovinAppOpenAd::OnClicked(const std::string& unitId) {
    log_.Debug("OnAppOpenAdClicked: " + unitId);
    Clicked.Invoke();
}

void ApplovinAppOpenAd::OnHidden(const std::string& unitId) {
    log_.Debug("OnAppOpenAdHidden: " + unitId);
    isShowing_ = false;
    // An app-open ad has no reward to miss, so every close is reported with true.
    Closed.Invoke(true);
}

void ApplovinAppOpenAd::OnRevenuePaid(const std::string& unitId, const AdInfo& info) {
    log_.Debug("OnAppOpenAdRevenuePaid: " + unitId);
    // A broken amount would poison the lifetime revenue and every threshold after it.
    if (!UsableRevenue(info.revenue))
        return log_.Error(fmt::format("App open revenue {} of {} is not a usable amount; the report is dropped",
                                      info.revenue, unitId));
    // Recorded before the event, so the revenue data handed to listeners already includes this
    // payment.
    records_.RecordPayment(info.revenue);
    RevenueDataObtained.Invoke(records_.Data(), records_.RevenueData());
}

}  // namespace BrenmoorGames::TovaloModule
