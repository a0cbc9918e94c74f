/*
 * Plays a full-screen ad without any network, following a configured behaviour. Load starts a
 * routine that waits the set delay and then reports a fill or a failure; Show uses up the fill and
 * runs from shown to closed within a single call. Each load makes a fresh data record, which the
 * later events of that ad share.
 */
#include "sdk/ads/DummyFullScreenAd.h"

#include "sdk/ads/AdClock.h"
#include "sdk/core/runtime/RoutineManager.h"

namespace BrenmoorGames::TovaloModule {

void DummyFullScreenAd::Load() {
    if (!Enabled() || isLoaded_ || isLoading_) return;
    data_ = std::make_shared<AdDTO>();
    data_->Id = behaviour_.adUnitId;
    data_->Format = behaviour_.format;
    data_->MediationSource = "Dummy";
    LoadedStatusChanged.Invoke();
    isLoading_ = true;
    Toolkin::RoutineManager::Start(AnswerLoad());
}

engine::Routine DummyFullScreenAd::AnswerLoad() {
    // Held in the routine's own frame, so it can be checked after the wait without touching an
    // object that may be gone.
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
    data_->EndLoadingTime = AdClock::Now();
    data_->Source = "Dummy";
    AdDataObtained.Invoke(data_);
}

void DummyFullScreenAd::Fail(AdOpError op, int code) {
    auto error = std::make_shared<AdErrorDTO>();
    error->OpType = op;
    error->Reason = std::to_string(code);
    data_->EndLoadingTime = AdClock::Now();
    ErrorDataObtained.Invoke(data_, error);
}

void DummyFullScreenAd::Show(const AdTag& adTag) {
    data_->Tag = adTag.value_or("");
    if (!behaviour_.shows || !isLoaded_) {
        FailedToShow.Invoke();
        return Fail(AdOpError::Display, -4205);
    }
    // Cleared before the events, so a handler of Closed can call Load at once without being turned
    // away.
    isLoaded_ = false;
    isShowing_ = true;
    Shown.Invoke();
    isShowing_ = false;
    Closed.Invoke(behaviour_.rewards);
}

}  // namespace BrenmoorGames::TovaloModule
