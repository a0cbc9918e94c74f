#pragma once
#include <optional>

#include "sdk/core/lifecycle/SDKBridge.h"
#include "sdk/core/outside/CrashReportingSdk.h"
#include "sdk/core/outside/FirebaseAppSdk.h"

namespace BrenmoorGames::Toolkin {

/// Starts the Firebase app once per process; the Firebase services wait for it.
class BGFirebaseBridge final : public SDKBridge<BGFirebaseBridge> {
public:
    static constexpr const char* kTag = "Firebase Bridge";

    /// The SDK the bridge starts; the app sets it before the hooks run. Not owned.
    static void UseSdk(FirebaseAppSdk* app, CrashReportingSdk* crashReporting);
    /// The start-up hook, run after the first scene has loaded.
    static void Inject() { Instance().Initialize(); }

    BrenmoorGames::Utilities::ILog& Logger() override;

    /// The default app, once the dependencies were found available.
    std::optional<FirebaseAppInfo> FirebaseApp;

protected:
    void OnInitialize(SetResult setResult) override;

private:
    void OnDependencies(const TaskOutcome& outcome, DependencyStatus status, const SetResult& setResult);

    static inline FirebaseAppSdk* app_ = nullptr;
    static inline CrashReportingSdk* crashReporting_ = nullptr;
};

}  // namespace BrenmoorGames::Toolkin
