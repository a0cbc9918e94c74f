/*
 * Turns Firebase's dependency check into one initialization result and keeps the default app for
 * later use. OnInitialize starts the check, the dispatcher carries the answer over, and
 * OnDependencies reports through setResult. UseSdk has to come first, since a null app ends the
 * start-up as a failure.
 */
#include "sdk/core/bridges/BGFirebaseBridge.h"

#include "engine/platform/PlatformLog.h"
#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace BrenmoorGames::Toolkin {

// Only the app is required; crashReporting may be null, and the id hand-over is then skipped. Both
// objects must outlive the callbacks that use them.
void BGFirebaseBridge::UseSdk(FirebaseAppSdk* app, CrashReportingSdk* crashReporting) {
    app_ = app;
    crashReporting_ = crashReporting;
}

BrenmoorGames::Utilities::ILog& BGFirebaseBridge::Logger() { return BrenmoorGames::Utilities::LogManager::GetLogger(kTag); }

void BGFirebaseBridge::OnInitialize(SetResult setResult) {
    if (!app_) {
        Logger().Error("Firebase SDK is not part of the app.");
        return setResult(Toolkin::InitializationResult::FailedToInitialize);
    }
    app_->CheckAndFixDependenciesAsync([setResult](TaskOutcome outcome, DependencyStatus status) {
        // The SDK answers on its own thread; the bridge's state lives on the main thread.
        EngineMainThreadDispatcher::Enqueue([setResult, outcome = std::move(outcome), status] {
            Instance().OnDependencies(outcome, status, setResult);
        });
    });
}

void BGFirebaseBridge::OnDependencies(const TaskOutcome& outcome, DependencyStatus status, const SetResult& setResult) {
    if (outcome.faulted) {
        engine::LogError(kTag, "Exception: " + outcome.message);
        Logger().Error("Couldn't initialized.");
        setResult(Toolkin::InitializationResult::FailedToInitialize);
    } else if (status == DependencyStatus::Available) {
        // Filled before setResult, so code that reacts to the result already finds the app. The
        // other outcomes leave it untouched.
        FirebaseApp = app_->DefaultInstance();
        Logger().Info("Firebase app initialization completed.");
        setResult(Toolkin::InitializationResult::Initialized);
    } else {
        Logger().Error("Firebase app init result: " + std::string(ToString(status)));
        setResult(Toolkin::InitializationResult::FailedToInitialize);
    }
    // The pointer is tested when the id arrives, not when this callback is registered.
    BridgeLinks::WhenAdjustIdKnown([](const std::string& id) {
        if (crashReporting_) crashReporting_->SetUserId(id);
    });
}

}  // namespace BrenmoorGames::Toolkin
