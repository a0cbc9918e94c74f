/*
 * Reports one initialization result for the engine's online services through setResult.
 * OnInitialize fails at once when no SDK was set; otherwise the start and its answer each pass
 * through the dispatcher, and OnServicesStarted turns the answer into a result. UseSdk has to come
 * before Initialize, and the SDK object must outlive the queued work, which reads sdk_ again when
 * it runs.
 */
#include "sdk/core/bridges/BGEngineBridge.h"

#include "engine/platform/PlatformLog.h"
#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace BrenmoorGames::Toolkin {

BrenmoorGames::Utilities::ILog& BGEngineBridge::Logger() { return BrenmoorGames::Utilities::LogManager::GetLogger(kTag); }

void BGEngineBridge::OnInitialize(SetResult setResult) {
    if (!sdk_) {
        Logger().Error("Engine services are not part of the app.");
        return setResult(Toolkin::InitializationResult::FailedToInitialize);
    }
    // The platform is started from the dispatcher, as the engine expects its services started
    // from a frame; its answer comes back on the SDK's thread and is posted again.
    EngineMainThreadDispatcher::Enqueue([setResult] {
        sdk_->InitializeAsync(ServicesInitializationOptions{"production"}, [setResult](TaskOutcome outcome) {
            EngineMainThreadDispatcher::Enqueue(
                [setResult, outcome = std::move(outcome)] { Instance().OnServicesStarted(outcome, setResult); });
        });
    });
}

void BGEngineBridge::OnServicesStarted(const TaskOutcome& outcome, const SetResult& setResult) {
    if (outcome.faulted) {
        engine::LogError(kTag, "Exception: " + outcome.message);
        Logger().Error("Couldn't initialized.");
        return setResult(Toolkin::InitializationResult::FailedToInitialize);
    }
    // An answer without a fault isn't yet a success: the SDK's own state has to read Initialized
    // as well.
    const ServicesInitializationState state = sdk_->State();
    if (state != ServicesInitializationState::Initialized) {
        Logger().Error("Engine services initialization state: " + std::string(ToString(state)));
        return setResult(Toolkin::InitializationResult::FailedToInitialize);
    }
    Logger().Info("Engine services initialization completed.");
    setResult(Toolkin::InitializationResult::Initialized);
    // Reached on success only, so a failed start leaves no id hand-over waiting.
    BridgeLinks::WhenAdjustIdKnown([](const std::string& id) { sdk_->SetExternalUserId(id); });
}

}  // namespace BrenmoorGames::Toolkin
