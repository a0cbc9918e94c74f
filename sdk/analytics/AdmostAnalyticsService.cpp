/*
 * Ties the service's start to the Admost bridge, with a time limit, and sends no events of its
 * own. OnInitialize keeps the result callback and starts listening for the time-out; the bridge's
 * callback then reports success, or OnTimeout reports failure. In the editor it fails at once,
 * without listening.
 */
#include "sdk/analytics/AdmostAnalyticsService.h"

#include "engine/platform/Application.h"
#include "sdk/core/bridges/BGAdmostBridge.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/TimeoutManager.h"

namespace BrenmoorGames::TallioModule {
namespace {
using Toolkin::InitializationResult;
}

Utilities::ILog& AdmostAnalyticsService::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void AdmostAnalyticsService::RegisterToModule() { Tallio::RegisterService(*this); }

void AdmostAnalyticsService::OnInitialize(SetResult setResult) {
    // Kept as a member because the answer comes later, from one of two callbacks.
    _resultCallback = std::move(setResult);
    if (engine::Application::Get().isEditor()) {
        _resultCallback(InitializationResult::FailedToInitialize);
        return Logger().Error("Admost is not available in editor");
    }
    Toolkin::TimeoutManager::Instance()->StartListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this,
                                                                  &AdmostAnalyticsService::OnTimeout);
    // Only a successful bridge answers; a failed one leaves the decision to the time-out.
    Toolkin::BGAdmostBridge::Instance().WhenInitialized(alive_.Guard([this] {
        // Comes before the answer, so that no time-out can report a failure after this success.
        StopListening();
        _resultCallback(InitializationResult::Initialized);
    }));
}

void AdmostAnalyticsService::StopListening() {
    if (auto* timeouts = Toolkin::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this,
                                          &AdmostAnalyticsService::OnTimeout);
}

void AdmostAnalyticsService::OnTimeout() {
    StopListening();
    Logger().Info("Initialized with failure. Reason: Timeout");
    _resultCallback(InitializationResult::FailedToInitialize);
}

// Both arguments are ignored: the event is dropped, and the warning waits until the service is
// initialized.
void AdmostAnalyticsService::SendCustom(const std::string&, const AnalyticsParameters&) {
    WhenInitialized([this] { Logger().Warn("Sending custom events is not available"); }, "SendCustom");
}

}  // namespace BrenmoorGames::TallioModule
