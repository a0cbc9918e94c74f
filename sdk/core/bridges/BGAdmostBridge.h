#pragma once
#include "sdk/core/bridges/AdmostConfig.h"
#include "sdk/core/lifecycle/SDKBridge.h"
#include "sdk/core/outside/AdmostSdk.h"

namespace BrenmoorGames::Toolkin {

/// Starts the Admost SDK once per process, after the consent manager has settled; the
/// Admost services and the Adjust id hand-over wait for it.
class BGAdmostBridge final : public SDKBridge<BGAdmostBridge> {
public:
    static constexpr const char* kTag = "Admost Bridge";

    /// Handed to the SDK as the child-user flag; set it before the bridge starts.
    static inline bool IsChildApp = false;

    /// The SDK the bridge starts; the app sets it before the hooks run. Not owned.
    static void UseSdk(AdmostSdk* sdk) { sdk_ = sdk; }
    /// The start-up hook, run after the first scene has loaded: loads the configuration and
    /// starts the bridge when it says so.
    static void Inject();

    BrenmoorGames::Utilities::ILog& Logger() override;

    /// Loaded by the start-up hook; null when the asset is missing.
    const AdmostConfig* configuration = nullptr;

protected:
    void OnInitialize(SetResult setResult) override;

private:
    void StartSdk();
    void OnInitialized(bool success, const std::string& errorMessage);

    static inline AdmostSdk* sdk_ = nullptr;
    SetResult _initEvent;
};

}  // namespace BrenmoorGames::Toolkin
