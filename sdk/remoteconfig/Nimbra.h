#pragma once
// Remote settings: fields of registered configuration assets, bound by their RemoteSetting
// annotation, restored from the encrypted cache "Nimbra", handed to the provider services
// as defaults and, once every provider has finished, synced from the provider the
// configuration names for each key. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldList.h"
#include "sdk/core/lifecycle/Module.h"
#include "sdk/core/vaultry/Value.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/remoteconfig/BoundField.h"
#include "sdk/remoteconfig/IRemoteSettingsService.h"
#include "sdk/remoteconfig/NimbraConfig.h"
#include "sdk/remoteconfig/NimbraDebugger.h"

namespace BrenmoorGames::NimbraModule {

class Nimbra final : public Toolkin::Module<Nimbra, NimbraConfig, NimbraDebugger> {
public:
    static constexpr const char* kTag = "Nimbra";
    static constexpr const char* kStoreId = "Nimbra";
    static constexpr const char* kVersionKey = "___version___";

    using ServiceList = std::vector<std::pair<std::string, IRemoteSettingsService*>>;

    Utilities::ILog& Logger() override;

    /// Adds `asset` to the assets to bind; an asset registered after the configuration pass
    /// is not bound in this run. `asset` outlives the module.
    template <engine::Describable T>
    static void RegisterConfig(T* asset) {
        if (!asset) return Instance().Logger().Error("You can't register a null object!");
        RegisterConfig(RegisteredConfig::Of(*asset));
    }
    static void RegisterConfig(RegisteredConfig config);
    /// Adds a provider under `name`; the first registration of a name stays. `service`
    /// outlives the module.
    static void RegisterService(const std::string& name, IRemoteSettingsService& service);

    /// Registered providers, in registration order.
    static const ServiceList& Services() { return Instance().services_; }
    static IRemoteSettingsService* FindService(const std::string& name);
    /// The registered assets (the configuration's ConfigLists); empty without a configuration.
    static const std::vector<RegisteredConfig>& ConfigList();

    /// Cache id → the default handed to the providers (the cached value, else the asset's).
    const VaultryModule::ValueMap& DefaultRemoteVariables() const { return defaultRemoteVariables_; }
    /// The remote-settings cache (the store's values), opened on first use.
    static VaultryModule::Vaultry& Cache();
    /// The bound fields of this run's configuration passes, in binding order.
    const std::vector<std::unique_ptr<BoundField>>& BoundFields() const { return boundFields_; }

    /// The application version the cache belongs to (the build's project version).
    static const std::string& AppVersion();

protected:
    void OnInitialize(SetResult setResult) override;

private:
    friend class Toolkin::Module<Nimbra, NimbraConfig, NimbraDebugger>;
    Nimbra() = default;
    ~Nimbra() override;

    void Report(Toolkin::InitializationResult result);
    void RunConfigurationPass();
    void InitializeConfig(const RegisteredConfig& asset);
    /// Restores the field from the cache, or caches its asset value; returns the cache id.
    std::string LoadOrCreateCache(BoundField& field);
    /// The provider settingProviderMap names for the field's key, after logging why there is none.
    IRemoteSettingsService* ProviderFor(const BoundField& field, std::string& providerName);
    void SyncField(BoundField& field, bool late);
    void UpdateCache(IRemoteSettingsService& service, const BoundField& field);
    void SyncValue(BoundField& field, const VaultryModule::Value& value);
    void InitializeServices();
    void OnServiceReady(const std::string& name, Toolkin::InitializationResult result);
    void AllServicesInitialized();

    SetResult initContinuation_;
    ServiceList services_;
    VaultryModule::ValueMap defaultRemoteVariables_;
    std::vector<std::unique_ptr<BoundField>> boundFields_;
    std::vector<std::function<void()>> syncList_;
    std::vector<std::function<void()>> lateSyncList_;
    std::unique_ptr<VaultryModule::Vaultry> store_;
    std::size_t finishedServices_ = 0;
};

}  // namespace BrenmoorGames::NimbraModule
