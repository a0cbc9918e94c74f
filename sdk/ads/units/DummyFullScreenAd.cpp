/*
 * Plays out a full-screen ad without any network, raising the kinds of events a real unit raises.
 * Load starts a coroutine that waits for the configured delay and then succeeds or fails; Show
 * goes from shown to closed within one call and uses up the loaded ad.
 */
#include "sdk/ads/units/DummyFullScreenAd.h"

#include "sdk/ads/module/AdClock.h"
#include "sdk/core/runtime/RoutineManager.h"

namespace BrenmoorGames::TovaloModule {

void DummyFullScreenAd::Load() {
    if (!Enabled() || isLoaded_ || isLoading_) return;
    records_.StartLoad(behaviour_.adUnitId, behaviour_.format, "Dummy");
    LoadedStatusChanged.Invoke();
    // Set after the event, so listeners of the status change still read IsLoading false.
    isLoading_ = true;
    Toolkin::RoutineManager::Start(AnswerLoad());
}

engine::Routine DummyFullScreenAd::AnswerLoad() {
    // The watch is taken before the wait, because the ad may be destroyed during it; no member may
    // be touched until the check below.
    const engine::AliveToken::Watch alive = alive_.Watched();
    co_await engine::WaitForSecondsRealtime{static_cast<float>(behaviour_.loadDelaySeconds)};
    if (alive.expired()) co_return;
    isLoading_ = false;
    if (!behaviour_.loads) {
        FailedToLoad.Invoke();
        Fail(AdOpError::Load, 204);
        co_return;
    }
    isLoaded_ = true;
    Loaded.Invoke();
    LoadedStatusChanged.Invoke();
    records_.Data()->EndLoadingTime = AdClock::Now();
    records_.Data()->Source = "Dummy";
    AdDataObtained.Invoke(records_.Data());
}

void DummyFullScreenAd::Fail(AdOpError op, int code) {
    ErrorDataObtained.Invoke(records_.Data(), records_.RecordError(op, code, records_.Data()));
}

void DummyFullScreenAd::Show(const AdTag& adTag) {
    // Written before the check, so the error record of a refused show is made from a record that
    // has the tag.
    records_.Data()->Tag = adTag.value_or("");
    if (!behaviour_.shows || !isLoaded_) {
        FailedToShow.Invoke();
        return Fail(AdOpError::Display, -4205);
    }
    isLoaded_ = false;
    isShowing_ = true;
    Shown.Invoke();
    // Cleared before Closed, whose listeners may then ask for the next load.
    isShowing_ = false;
    Closed.Invoke(behaviour_.rewards);
}

}  // namespace BrenmoorGames::TovaloModule
