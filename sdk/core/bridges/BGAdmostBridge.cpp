/*
 * Starts the ad SDK once the player's consent state is settled, or without it when no consent
 * module is linked. Inject loads the configuration and may trigger initialization; OnInitialize
 * keeps the result callback and waits for consent, then StartSdk checks its inputs and hands over
 * the consent flags. The SDK's answer returns through the main-thread dispatcher to OnInitialized,
 * which reports the result.
 */
#include "sdk/core/bridges/BGAdmostBridge.h"

#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/BGUtility.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace BrenmoorGames::Toolkin {
namespace {
const char* Flag(bool on) { return on ? "1" : "0"; }
}  // namespace

BrenmoorGames::Utilities::ILog& BGAdmostBridge::Logger() { return BrenmoorGames::Utilities::LogManager::GetLogger(kTag); }

void BGAdmostBridge::Inject() {
    auto& bridge = Instance();
    bridge.configuration = BGUtility::LoadConfig<AdmostConfig>();
    if (!bridge.configuration) return bridge.Logger().Error("Admost Config is corrupt!");
    if (bridge.configuration->AutoInitialize) bridge.Initialize();
}

void BGAdmostBridge::OnInitialize(SetResult setResult) {
    // Kept before anything else, since StartSdk can report a failure through it before this method
    // returns.
    _initEvent = std::move(setResult);
    IConsentState* consent = BridgeLinks::Consent();
    if (!consent) {
        Logger().Info("DataUsageConsentManager is not part of the app; starting without user consent.");
        return StartSdk();
    }
    if (!consent->Ready())
        Logger().Warn(
            "DataUsageConsentManager is required for BGAdmostBridge. Will continue after DataUsageConsentManager "
            "initialization");
    // The consent module's own result is ignored: even if its initialization failed, the bridge
    // starts with whatever state it then holds.
    consent->WhenReady([](Toolkin::InitializationResult) { Instance().StartSdk(); });
}

void BGAdmostBridge::StartSdk() {
    // Each failed check reports FailedToInitialize and returns, so the SDK is not started with
    // incomplete input.
    if (!configuration) {
        Logger().Error("Admost Config is corrupt!");
        return _initEvent(Toolkin::InitializationResult::FailedToInitialize);
    }
    if (configuration->AndroidAppId.empty()) {
        Logger().Error("Application ID is invalid!");
        return _initEvent(Toolkin::InitializationResult::FailedToInitialize);
    }
    if (!sdk_) {
        Logger().Error("Admost SDK is not part of the app.");
        return _initEvent(Toolkin::InitializationResult::FailedToInitialize);
    }
    const IConsentState* consent = BridgeLinks::Consent();
    AdmostStartConfig start;
    start.appId = configuration->AndroidAppId;
    start.userChild = Flag(IsChildApp);
    start.isHuaweiApp = configuration->IsHuaweiApp;
    start.isApiHttps = configuration->IsApiHttps;
    // Read here rather than in OnInitialize, so the flags reflect the settled state. A Yes under
    // GDPR alone gives "1", "1" and "0" for these three; without a consent module all are "0".
    start.userConsent = Flag(consent && consent->UserConsentYes());
    start.subjectToGdpr = Flag(consent && consent->IsGDPRRequired());
    start.subjectToCcpa = Flag(consent && consent->IsCCPARequired());
    sdk_->Start(std::move(start), [](bool success, std::string errorMessage) {
        // The SDK calls back on its own thread; nothing is reported before the main thread has it.
        EngineMainThreadDispatcher::Enqueue(
            [success, errorMessage = std::move(errorMessage)] { Instance().OnInitialized(success, errorMessage); });
    });
}

void BGAdmostBridge::OnInitialized(bool success, const std::string& errorMessage) {
    if (success) {
        Logger().Info("OnInitialized");
        return _initEvent(Toolkin::InitializationResult::Initialized);
    }
    Logger().Error("OnInitialized: " + errorMessage);
    _initEvent(Toolkin::InitializationResult::FailedToInitialize);
}

}  // namespace BrenmoorGames::Toolkin
