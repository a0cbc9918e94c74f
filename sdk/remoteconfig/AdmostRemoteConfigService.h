#pragma once
// The Nimbra provider backed by the Admost SDK's remote configuration: ready once the
// Admost bridge has started the SDK (bounded by the shared "InitializationContext"
// time-out), and answering each key through the SDK with Nimbra's default as its fallback,
// whatever its own start came to. Main thread.
#include <memory>
#include <string>

#include "engine/core/AliveToken.h"
#include "sdk/core/lifecycle/Service.h"
#include "sdk/remoteconfig/IRemoteSettingsService.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/remoteconfig/outside/AdmostRemoteConfigSdk.h"

namespace BrenmoorGames::NimbraModule {

class AdmostRemoteConfigService final
    : public Toolkin::Service<AdmostRemoteConfigService, Nimbra, NimbraConfig, NimbraDebugger>,
      public IRemoteSettingsService {
    using Base = Toolkin::Service<AdmostRemoteConfigService, Nimbra, NimbraConfig, NimbraDebugger>;

public:
    static constexpr const char* kTag = "Nimbra-Admost";
    static constexpr const char* kName = "AdmostRemoteConfigService";

    /// The SDK the service reads; the app sets it before the hooks run. Not owned.
    static void UseSdk(AdmostRemoteConfigSdk* sdk) { sdk_ = sdk; }
    /// Nimbra's DefaultRemoteVariables.
    static const VaultryModule::ValueMap& DefaultValues() { return Module().DefaultRemoteVariables(); }

    Utilities::ILog& Logger() override;
    void RegisterToModule() override;

    void Initialize() override { Base::Initialize(); }
    bool Ready() const override { return Base::Ready(); }
    void WhenReady(ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }
    VaultryModule::Value GetValue(RemoteFieldType type, const std::string& key) override;

protected:
    void OnInitialize(SetResult setResult) override;

private:
    friend Base;
    AdmostRemoteConfigService() = default;

    void OnTimeout();
    void StopListening();

    SetResult _initResult;
    engine::AliveToken alive_;  // answers to a reset instance are dropped

    static inline AdmostRemoteConfigSdk* sdk_ = nullptr;
};

}  // namespace BrenmoorGames::NimbraModule
