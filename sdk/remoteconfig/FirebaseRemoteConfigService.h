#pragma once
// The Nimbra provider backed by Firebase Remote Config: hands Nimbra's defaults to Firebase,
// fetches and activates, and answers the sync of bound fields. Its start is bounded by the
// shared "InitializationContext" time-out; after any abort nothing is activated in this run
// and every answer comes from the defaults. Main thread.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/AliveToken.h"
#include "sdk/core/lifecycle/Service.h"
#include "sdk/core/outside/TaskOutcome.h"
#include "sdk/remoteconfig/FirebaseRemoteConfigServiceConfig.h"
#include "sdk/remoteconfig/IRemoteSettingsService.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/remoteconfig/outside/FirebaseRemoteConfigSdk.h"

namespace BrenmoorGames::NimbraModule {

class FirebaseRemoteConfigService final
    : public Toolkin::Service<FirebaseRemoteConfigService, Nimbra, NimbraConfig, NimbraDebugger>,
      public IRemoteSettingsService {
    using Base = Toolkin::Service<FirebaseRemoteConfigService, Nimbra, NimbraConfig, NimbraDebugger>;

public:
    static constexpr const char* kTag = "Nimbra-Firebase";
    static constexpr const char* kName = "FirebaseRemoteConfigService";
    /// Fixed, not taken from the configuration: Nimbra fetches once per start.
    static constexpr std::uint64_t kMinimumFetchIntervalMs = 42;

    /// The SDK the service talks to; the app sets it before the hooks run. Not owned.
    static void UseSdk(FirebaseRemoteConfigSdk* sdk) { sdk_ = sdk; }
    /// The asset "Config/FirebaseRemoteConfigServiceConfig", or its defaults when missing.
    static const FirebaseRemoteConfigServiceConfig& Configuration();

    Utilities::ILog& Logger() override;
    void RegisterToModule() override;

    void Initialize() override { Base::Initialize(); }
    bool Ready() const override { return Base::Ready(); }
    void WhenReady(ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }
    VaultryModule::Value GetValue(RemoteFieldType type, const std::string& key) override;
    /// The SDK's text of `key` read as a field of `type`; throws std::invalid_argument or
    /// std::out_of_range when it does not read as one.
    static VaultryModule::Value Typed(RemoteFieldType type, const std::string& key, const ConfigValue& value);

    bool abortActivation() const { return _abortActivation; }
    bool firebaseDefaultConfigReady() const { return _firebaseDefaultConfigReady; }

protected:
    void OnInitialize(SetResult setResult) override;

private:
    friend Base;
    FirebaseRemoteConfigService() = default;

    void ConfigureFirebase(Toolkin::InitializationResult bridgeResult);
    void SetConfigSettings();
    void SetDefaults();
    void Fetch();
    void ActivateFirebase();
    void Complete();
    void OnTimeout();
    void AbortInitialization(const std::string& message);
    /// Logs the SDK's failure and aborts with "Error occured while " + step.
    void StepFailed(const Toolkin::TaskOutcome& outcome, const std::string& step);
    /// An SDK completion that resumes `next` on the main thread, unless this run is gone.
    FirebaseRemoteConfigSdk::Completion OnMainThread(void (FirebaseRemoteConfigService::*next)(Toolkin::TaskOutcome));
    void AfterSettings(Toolkin::TaskOutcome outcome);
    void AfterDefaults(Toolkin::TaskOutcome outcome);
    void AfterFetch(Toolkin::TaskOutcome outcome);
    void AfterActivate(Toolkin::TaskOutcome outcome);

    bool _abortActivation = false;
    std::atomic<bool> _firebaseDefaultConfigReady = false;  // set from the SDK's thread
    SetResult _initResult;
    engine::AliveToken alive_;  // answers to a reset instance are dropped

    static inline FirebaseRemoteConfigSdk* sdk_ = nullptr;
};

}  // namespace BrenmoorGames::NimbraModule
