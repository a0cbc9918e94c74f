#pragma once
#include "sdk/core/lifecycle/SDKBridge.h"
#include "sdk/core/outside/EngineServicesSdk.h"

namespace BrenmoorGames::Toolkin {

/// Starts the engine's online-services platform once per process.
class BGEngineBridge final : public SDKBridge<BGEngineBridge> {
public:
    static constexpr const char* kTag = "EngineBridge";

    /// The SDK the bridge starts; the app sets it before the hooks run. Not owned.
    static void UseSdk(EngineServicesSdk* sdk) { sdk_ = sdk; }
    /// The start-up hook, run after the first scene has loaded.
    static void Inject() { Instance().Initialize(); }

    BrenmoorGames::Utilities::ILog& Logger() override;

protected:
    void OnInitialize(SetResult setResult) override;

private:
    void OnServicesStarted(const TaskOutcome& outcome, const SetResult& setResult);

    static inline EngineServicesSdk* sdk_ = nullptr;
};

}  // namespace BrenmoorGames::Toolkin
