/*
 * Runs the life of one full-screen ad unit, with its format, names and log lines taken from the
 * texts given. Initialize subscribes to the format's callbacks and lets through those for this
 * unit; each is posted to the main thread, where a handler updates flags and records and raises
 * events. Load passes the load gate and the ready and loading checks before it asks the SDK, and
 * the answer comes back through those handlers. AddCallbacks, BeforeShow and TakeClosedFlag are
 * called at fixed points: before subscribing, before each show and on closing.
 */
#include "sdk/ads/units/UnitFullScreenAd.h"

#include <fmt/format.h>

#include "sdk/ads/mediation/AdUnitId.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace BrenmoorGames::TovaloModule {

// The id is trimmed once and compared as it stands with the ids in callbacks, so stray blanks in
// the configured text do not keep this unit from recognising its own.
UnitFullScreenAd::UnitFullScreenAd(MediationSdk& sdk, Utilities::ILog& log, const std::string& adUnitId,
                                   const UnitAdTexts& texts)
    : sdk_(sdk),
      log_(log),
      adUnitId_(AdUnitId::Trimmed(adUnitId)),
      texts_(texts),
      records_(ShowCustomData::OfThisDevice()) {}

UnitFullScreenAd::~UnitFullScreenAd() {
    // Once this returns no handler of ours runs again; work already posted finds us gone.
    if (subscription_ != 0) sdk_.Unsubscribe(subscription_);
}

bool UnitFullScreenAd::IsLoaded() const {
    // The order matters: an empty id never reaches the SDK, and readiness is asked only once the
    // SDK has started.
    return !adUnitId_.empty() && sdk_.IsInitialized() && sdk_.IsReady(texts_.format, adUnitId_);
}

void UnitFullScreenAd::Post(std::function<void()> work) {
    // The id is copied and the log captured by reference, because the drop handler can run when
    // this unit no longer exists; the log has to outlive it.
    Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(alive_, std::move(work), [&log = log_, id = adUnitId_] {
        log.Warn("Callback for ad unit " + id + " arrived after tear-down; dropped");
    });
}

void UnitFullScreenAd::Initialize() {
    log_.Info(std::string(texts_.initPrefix) + "Attempt to initialize ad: " + adUnitId_);
    // Subscribing again would have each callback handled twice and would lose the first
    // subscription id, which the destructor needs.
    if (Initialized()) return;
    log_.Info(std::string(texts_.initPrefix) + "Initializing ad: " + adUnitId_);
    // Every unit of the format hears every callback; only the unit id is read off the main thread.
    MediationSdk::FullScreenCallbacks callbacks;
    callbacks.onLoaded = [this](const std::string& id, const AdInfo& info) {
        // This comparison may run off the main thread, so adUnitId_ must not change after
        // construction. The info is copied, as the handler runs after the SDK's call is over.
        if (id == adUnitId_) Post([this, info] { OnLoaded(info); });
    };
    callbacks.onLoadFailed = [this](const std::string& id, const ErrorInfo& error) {
        if (id == adUnitId_) Post([this, error] { OnLoadFailed(error); });
    };
    callbacks.onDisplayed = [this](const std::string& id, const AdInfo&) {
        if (id == adUnitId_) Post([this] { OnDisplayed(); });
    };
    callbacks.onClicked = [this](const std::string& id, const AdInfo&) {
        if (id == adUnitId_) Post([this] { OnClicked(); });
    };
    callbacks.onHidden = [this](const std::string& id, const AdInfo&) {
        if (id == adUnitId_) Post([this] { OnHidden(); });
    };
    callbacks.onDisplayFailed = [this](const std::string& id, const ErrorInfo& error, const AdInfo&) {
        if (id == adUnitId_) Post([this, error] { OnDisplayFailed(error); });
    };
    callbacks.onRevenuePaid = [this](const std::string& id, const AdInfo& info) {
        if (id == adUnitId_) Post([this, info] { OnRevenuePaid(info); });
    };
    // Additions have to be made here, since the callbacks are moved into the subscription on the
    // next line.
    AddCallbacks(callbacks);
    subscription_ = sdk_.Subscribe(texts_.format, std::move(callbacks));
}

void UnitFullScreenAd::LoadStep(const std::string& line) const {
    if (texts_.logsLoadSteps) log_.Debug(texts_.prefix + line);
}

void UnitFullScreenAd::Load() {
    LoadStep("Load requested for " + adUnitId_);
    // The gate comes before the other checks, so a blocked request is remembered even if an ad is
    // loaded or loading at that moment; those checks are made when UnblockLoad calls Load again.
    if (!loadGate_.Admit()) return LoadStep("Load blocked for " + adUnitId_);
    if (IsLoaded() || isLoading_) {
        if (texts_.logsLoadSteps)
            log_.DebugFormat("{0}IsLoading: {1}, IsLoaded: {2} {3}", texts_.prefix, isLoading_, IsLoaded(), adUnitId_);
        return;
    }
    if (adUnitId_.empty()) return log_.Error(texts_.invalidId);
    LoadStep("Starting load for " + adUnitId_);
    // Opened before the SDK is asked, so the answer finds the record of this load.
    records_.StartLoad(adUnitId_, texts_.formatName);
    sdk_.Load(texts_.format, adUnitId_);
    // Listeners of the status change still read IsLoading false.
    LoadedStatusChanged.Invoke();
    isLoading_ = true;
}

void UnitFullScreenAd::Show(const AdTag& adTag) {
    if (texts_.logsLoadSteps) log_.Debug(std::string(texts_.prefix) + "Request interstitial show: " + adUnitId_);
    // The network refuses it with a display failure; the facades' callers test IsLoaded.
    if (!IsLoaded()) log_.Warn(std::string(texts_.prefix) + "Show requested while no ad is loaded for " + adUnitId_);
    // Runs for every request, including one made while no ad is loaded, since such a show is still
    // passed on.
    BeforeShow();
    sdk_.Show(texts_.format, adUnitId_, adTag, records_.ExtraParametersJson());
}

void UnitFullScreenAd::BlockLoad() {
    loadGate_.Block();
    LoadStep("Block loading " + adUnitId_);
}

void UnitFullScreenAd::UnblockLoad() {
    const bool asked = loadGate_.Unblock();
    LoadStep("Unblock loading " + adUnitId_);
    // The gate is already open and its remembered request used up, so this Load goes through the
    // normal checks. Three requests made while blocked lead to one call here.
    if (asked) Load();
}

void UnitFullScreenAd::OnLoaded(const AdInfo& info) {
    log_.Debug(texts_.onLoaded + adUnitId_);
    log_.Debug(texts_.prefix + info.ToString());
    // Cleared before the events, so a listener of Loaded sees the load as finished.
    isLoading_ = false;
    // Taken before Loaded is raised, so its listeners can already read the revenue stated for this
    // fill; an unusable amount counts as 0 and the ad stays loaded.
    if (!records_.TakeStatedRevenue(info.revenue))
        log_.Error(fmt::format("{}Loaded ad of {} states revenue {}; taken as 0", texts_.prefix, adUnitId_, info.revenue));
    Loaded.Invoke();
    LoadedStatusChanged.Invoke();
    // The rest of the fill is recorded after both events, so a listener that needs it should use
    // AdDataObtained.
    records_.Data()->RecordFill(info, sdk_.GetSdkConfiguration().countryCode);
    AdDataObtained.Invoke(records_.Data());
}

void UnitFullScreenAd::ReportError(AdOpError op, const ErrorInfo& error, const AdData& ad) {
    // Takes the failed ad as an argument, because the current record may by then belong to a newer
    // load.
    ErrorDataObtained.Invoke(ad, records_.RecordError(op, static_cast<int>(error.code), ad));
}

void UnitFullScreenAd::OnLoadFailed(const ErrorInfo& error) {
    log_.Error(texts_.onLoadFailed + adUnitId_);
    log_.Error(texts_.prefix + error.ToString());
    isLoading_ = false;
    FailedToLoad.Invoke();
    ReportError(AdOpError::Load, error, records_.Data());
}

void UnitFullScreenAd::OnDisplayed() {
    log_.Debug(texts_.onDisplayed + adUnitId_);
    // Follows the SDK's report and not the call to Show, so IsShowing reads false until the ad is
    // really on screen.
    isShowing_ = true;
    Shown.Invoke();
}

void UnitFullScreenAd::OnDisplayFailed(const ErrorInfo& error) {
    log_.Error(texts_.onDisplayFailed + adUnitId_);
    log_.Error(texts_.prefix + error.ToString());
    // A refused show may fail without having been displayed, in which case this is false already.
    isShowing_ = false;
    // Taken first: a listener of FailedToShow may start the next load, which replaces the record.
    const AdData failed = records_.Data();
    FailedToShow.Invoke();
    ReportError(AdOpError::Display, error, failed);
}

void UnitFullScreenAd::OnClicked() {
    log_.Debug(texts_.onClicked + adUnitId_);
    Clicked.Invoke();
}

void UnitFullScreenAd::OnHidden() {
    log_.Debug(texts_.onHidden + adUnitId_);
    isShowing_ = false;
    // The flag is taken before any listener runs, so a listener that starts the next show cannot
    // alter what this close reports.
    Closed.Invoke(TakeClosedFlag());
}

void UnitFullScreenAd::OnRevenuePaid(const AdInfo& info) {
    log_.Debug(texts_.onRevenuePaid + adUnitId_);
    // A broken amount would poison the lifetime revenue and every threshold after it.
    if (!UsableRevenue(info.revenue))
        return log_.Error(fmt::format("{}Revenue {} of {} is not a usable amount; the report is dropped", texts_.prefix,
                                      info.revenue, adUnitId_));
    // Comes before the event, so listeners receive revenue data that includes this payment; a
    // dropped report reaches neither step.
    records_.RecordPayment(info.revenue);
    RevenueDataObtained.Invoke(records_.Data(), records_.RevenueData());
}

}  // namespace BrenmoorGames::TovaloModule
