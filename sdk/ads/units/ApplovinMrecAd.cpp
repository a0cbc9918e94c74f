/*
 * Creates the medium rectangle and logs its callbacks, building on AdViewUnit for the subscription
 * and the loading state. StartLoad opens new records, creates the centred view and then marks the
 * unit as loading. Initialize is guarded so that it subscribes once.
 */
#include "sdk/ads/units/ApplovinMrecAd.h"

namespace BrenmoorGames::TovaloModule {

ApplovinMrecAd::ApplovinMrecAd(MediationSdk& sdk, Utilities::ILog& log, const std::string& mrecUnitId)
    : AdViewUnit(sdk, log, AdViewFormat::Mrec, mrecUnitId) {
    // A payment fills in the revenue of the impression's record that listeners already hold.
    SetNewRevenueRecordPerPayment(false);
}

void ApplovinMrecAd::Initialize() {
    // A second subscription would have each callback handled twice.
    if (Initialized()) Log().Warn("Mrec callbacks are already subscribed; not subscribing again");
    else SubscribeCallbacks(false);
}

void ApplovinMrecAd::StartLoad() {
    // Leaves before the records and the loading mark are touched, so an empty id changes no state.
    if (AdUnitId().empty()) return Log().Error("Mrec ID is invalid");
    NewRecords("MREC");
    Sdk().CreateMrec(AdUnitId(), AdViewPosition::Centered);
    // The view is addressed by format and unit id, so it is created first.
    Sdk().SetCustomData(AdViewFormat::Mrec, AdUnitId(), CustomDataJson());
    MarkLoading();
}

void ApplovinMrecAd::LogCallback(Callback callback, const std::string& detail) {
    const std::string& id = AdUnitId();
    // The detail text is written for loads and failed loads only; the other callbacks log just the
    // id.
    switch (callback) {
        case Callback::Loaded:
            Log().Debug("OnMrecAdLoaded: " + id);
            Log().Debug(detail);
            break;
        case Callback::LoadFailed:
            Log().Error("OnMrecAdLoadFailed: " + id);
            Log().Error(detail);
            break;
        case Callback::Clicked: Log().Debug("OnMrecAdClicked: " + id); break;
        case Callback::RevenuePaid: Log().Debug("OnMrecAdRevenuePaid: " + id); break;
        case Callback::Expanded: Log().Debug("OnMrecAdExpanded: " + id); break;
        case Callback::Collapsed: Log().Debug("OnMrecAdCollapsed: " + id); break;
    }
}

}  // namespace BrenmoorGames::TovaloModule
