/*
 * Turns SDK view callbacks into state flags, records and events. A callback is filtered by unit id
 * on the thread it arrives on, then its handler is posted to the main thread. In the other
 * direction Load passes the gate and the state check before the derived class creates the view,
 * while Show, Hide and Destroy go straight to the SDK and change the flags at once.
 * SubscribeCallbacks has to run before any callback can arrive.
 */
#include "sdk/ads/units/AdViewUnit.h"

#include <fmt/format.h>

#include "sdk/ads/mediation/AdUnitId.h"
#include "sdk/ads/module/AdClock.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace BrenmoorGames::TovaloModule {

AdViewUnit::AdViewUnit(MediationSdk& sdk, Utilities::ILog& log, AdViewFormat format, const std::string& adUnitId)
    : sdk_(sdk),
      log_(log),
      format_(format),
      adUnitId_(AdUnitId::Trimmed(adUnitId)),
      records_(ShowCustomData::OfThisDevice()) {}

AdViewUnit::~AdViewUnit() {
    // Once this returns no handler of ours runs again; work already posted finds us gone.
    if (subscription_ != 0) sdk_.Unsubscribe(subscription_);
}

void AdViewUnit::Post(std::function<void()> work) {
    // The fallback runs when the unit is gone, so it copies the id and refers to the log, which
    // outlives the unit.
    Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(alive_, std::move(work), [&log = log_, id = adUnitId_] {
        log.Warn("Callback for ad unit " + id + " arrived after tear-down; dropped");
    });
}

void AdViewUnit::SubscribeCallbacks(bool filterById) {
    // Only the id is read off the main thread.
    auto mine = [this, filterById](const std::string& id) { return !filterById || id == adUnitId_; };
    MediationSdk::AdViewCallbacks callbacks;
    // The info is captured by copy because the posted work may run after the SDK's call has
    // returned.
    callbacks.onLoaded = [this, mine](const std::string& id, const AdInfo& info) {
        if (mine(id)) Post([this, info] { OnLoaded(info); });
    };
    callbacks.onLoadFailed = [this, mine](const std::string& id, const ErrorInfo& error) {
        if (mine(id)) Post([this, error] { OnLoadFailed(error); });
    };
    callbacks.onClicked = [this, mine](const std::string& id, const AdInfo& info) {
        if (mine(id)) Post([this, info] {
                LogCallback(Callback::Clicked, info.ToString());
                Clicked.Invoke();
            });
    };
    callbacks.onRevenuePaid = [this, mine](const std::string& id, const AdInfo& info) {
        if (mine(id)) Post([this, info] { OnRevenuePaid(info); });
    };
    callbacks.onExpanded = [this, mine](const std::string& id, const AdInfo& info) {
        if (mine(id)) Post([this, info] { LogCallback(Callback::Expanded, info.ToString()); });
    };
    callbacks.onCollapsed = [this, mine](const std::string& id, const AdInfo& info) {
        if (mine(id)) Post([this, info] { LogCallback(Callback::Collapsed, info.ToString()); });
    };
    // Call this once: the destructor unsubscribes just the id kept here, and Initialized() reads
    // it too.
    subscription_ = sdk_.Subscribe(format_, std::move(callbacks));
}

void AdViewUnit::Load() {
    // The gate comes first, so a load asked for while blocked is remembered even if the state
    // check would turn it down; UnblockLoad comes back through Load, and the state is checked
    // then.
    if (!loadGate_.Admit()) return;
    if (isLoaded_ || isLoading_) return;
    StartLoad();
}

void AdViewUnit::MarkLoading() {
    isLoaded_ = false;
    isLoading_ = true;
    isShowing_ = false;
    isDestroyed_ = false;
    LoadedStatusChanged.Invoke();
}

void AdViewUnit::Show(const AdTag& adTag) {
    LogOperation(Operation::Show);
    // The placement has to be set before the SDK's Show to apply to it; a null or empty tag leaves
    // the SDK's placement untouched.
    if (adTag && !adTag->empty()) sdk_.SetPlacement(format_, adUnitId_, adTag);
    sdk_.Show(format_, adUnitId_);
    isShowing_ = true;
    Shown.Invoke();
}

void AdViewUnit::Hide() {
    LogOperation(Operation::Hide);
    sdk_.Hide(format_, adUnitId_);
    isShowing_ = false;
    Hidden.Invoke();
}

void AdViewUnit::Destroy() {
    LogOperation(Operation::Destroy);
    sdk_.Destroy(format_, adUnitId_);
    // Clearing loaded and loading lets a later Load pass its state check and create the view
    // again.
    isShowing_ = isLoaded_ = isLoading_ = false;
    isDestroyed_ = true;
    Destroyed.Invoke();
}

void AdViewUnit::BlockLoad() { loadGate_.Block(); }

void AdViewUnit::UnblockLoad() {
    if (loadGate_.Unblock()) Load();
}

void AdViewUnit::OnLoaded(const AdInfo& info) {
    LogCallback(Callback::Loaded, info.ToString());
    isLoaded_ = true;
    isLoading_ = false;
    // The multi banner ranks its members by this; a broken amount would scramble the order.
    if (!records_.TakeStatedRevenue(info.revenue))
        log_.Error(fmt::format("Loaded ad of {} states revenue {}; taken as 0", adUnitId_, info.revenue));
    // These two go out before RecordFill, so their listeners find the new state and revenue, while
    // the fill's details follow with AdDataObtained.
    Loaded.Invoke();
    LoadedStatusChanged.Invoke();
    records_.Data()->RecordFill(info, sdk_.GetSdkConfiguration().countryCode);
    AdDataObtained.Invoke(records_.Data());
    // The view refreshes itself: its next fill is timed from here.
    records_.Data()->StartLoadingTime = AdClock::Now();
}

void AdViewUnit::OnLoadFailed(const ErrorInfo& error) {
    LogCallback(Callback::LoadFailed, error.ToString());
    isLoaded_ = isLoading_ = false;
    FailedToLoad.Invoke();
    // RecordError stamps the end time into the same record that is passed first, so listeners see
    // it whichever argument is evaluated first.
    ErrorDataObtained.Invoke(records_.Data(),
                             records_.RecordError(AdOpError::Load, static_cast<int>(error.code), records_.Data()));
}

void AdViewUnit::OnRevenuePaid(const AdInfo& info) {
    LogCallback(Callback::RevenuePaid, info.ToString());
    // A broken amount would poison the lifetime revenue and every threshold after it.
    if (!UsableRevenue(info.revenue))
        return log_.Error(
            fmt::format("Revenue {} of {} is not a usable amount; the report is dropped", info.revenue, adUnitId_));
    // By default payments of 0.01 and 0.02 give two records; with the setting off, both amounts
    // are set on the load's one record. Revenue() is untouched, so payments do not alter the
    // ranking.
    records_.RecordPayment(info.revenue, newRevenueRecordPerPayment_);
    RevenueDataObtained.Invoke(records_.Data(), records_.RevenueData());
}

}  // namespace BrenmoorGames::TovaloModule
