/*
 * Runs the remote settings start-up as a chain of callbacks: a wait for consent where a consent
 * module is linked, a configuration pass that binds fields and restores them from the cache, the
 * start of the providers, and a sync once the last one has answered. Binding queues two actions
 * per field, and AllServicesInitialized runs one of the two lists, depending on whether the start
 * came late. Provider answers go into the cache first, and fields are assigned from there.
 */
#include "sdk/remoteconfig/Nimbra.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/remoteconfig/NimbraUtility.h"

namespace BrenmoorGames::NimbraModule {
namespace {
using Toolkin::InitializationResult;
using VaultryModule::Value;

// Empty text counts as blank, because all_of holds for an empty range. The parameter is unsigned
// char since std::isspace is undefined for negative values other than EOF.
bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

Nimbra::~Nimbra() = default;

Utilities::ILog& Nimbra::Logger() { return Utilities::LogManager::GetLogger(kTag); }

const std::string& Nimbra::AppVersion() {
    static const std::string version = WRAPLING_APP_VERSION;
    return version;
}

void Nimbra::RegisterConfig(RegisteredConfig config) {
    NimbraConfig* nimbraConfig = Config();
    if (!nimbraConfig) return Instance().Logger().Error("Config is not found!");
    auto& list = nimbraConfig->ConfigLists;
    // Identity is the asset's address: registering one object twice keeps one entry, while two
    // objects of the same type are both kept.
    const bool known = std::ranges::any_of(list, [&](const auto& c) { return c.identity() == config.identity(); });
    if (!known) list.push_back(std::move(config));
}

const std::vector<RegisteredConfig>& Nimbra::ConfigList() {
    static const std::vector<RegisteredConfig> none;
    NimbraConfig* config = Config();
    return config ? config->ConfigLists : none;
}

void Nimbra::RegisterService(const std::string& name, IRemoteSettingsService& service) {
    Nimbra& nimbra = Instance();
    if (FindService(name)) return nimbra.Logger().Warn(name + " is already added to Nimbra");
    nimbra.services_.emplace_back(name, &service);
    nimbra.Logger().Debug(name + " is registered to Nimbra");
}

IRemoteSettingsService* Nimbra::FindService(const std::string& name) {
    for (auto& [registered, service] : Instance().services_)
        if (registered == name) return service;
    return nullptr;
}

VaultryModule::Vaultry& Nimbra::Cache() {
    Nimbra& nimbra = Instance();
    if (!nimbra.store_) nimbra.store_ = VaultryModule::Vaultry::FromPreferences(kStoreId, {}, false);
    return *nimbra.store_;
}

void Nimbra::Report(InitializationResult result) {
    if (initContinuation_) initContinuation_(result);
}

void Nimbra::OnInitialize(SetResult setResult) {
    initContinuation_ = std::move(setResult);
    // Without a provider the run ends here, before any field is bound or restored from the cache.
    if (services_.empty()) {
        Logger().Error("There is no service registered!");
        return Report(InitializationResult::FailedToInitialize);
    }
    Toolkin::IConsentState* consent = Toolkin::BridgeLinks::Consent();
    if (!consent) return RunConfigurationPass();
    if (!consent->Ready())
        Logger().Warn(
            "DataUsageConsentManager is required for Nimbra. Will continue after DataUsageConsentManager initialization");
    // The consent outcome is ignored, so a failed consent start still leads to the configuration
    // pass.
    consent->WhenReady([this](InitializationResult) { RunConfigurationPass(); });
}

void Nimbra::RunConfigurationPass() {
    VaultryModule::Vaultry& cache = Cache();
    if (cache.Get<std::string>(kVersionKey, "") != AppVersion()) {
        // Keys are gathered first, because removing entries while walking the same map would
        // invalidate the iteration. The version key is removed with the rest, so it has to be
        // written after the loop.
        std::vector<std::string> keys;
        for (const auto& [key, value] : cache.Values()) keys.push_back(key);
        for (const auto& key : keys) cache.Remove(key);
        cache.Set(kVersionKey, AppVersion());
    }
    for (const RegisteredConfig& asset : ConfigList()) {
        Logger().InfoFormat("Starting configuration: {0}", asset.typeName());
        InitializeConfig(asset);
    }
    InitializeServices();
}

void Nimbra::InitializeConfig(const RegisteredConfig& asset) {
    std::vector<std::unique_ptr<BoundField>> fields;
    // An asset that fails to bind is logged and skipped; the assets after it are still processed.
    try {
        fields = asset.BindFields();
    } catch (const std::exception& e) {
        return Logger().Fatal("Couldn't bind " + asset.typeName(), e);
    }
    for (auto& owned : fields) {
        BoundField& field = *owned;
        // The cache is applied before the default is extracted, so a restored value becomes the
        // default in place of the asset's own. Fields with the same id share one entry: the first
        // fills it, and a later one replaces it only with useAsDefault.
        const std::string id = LoadOrCreateCache(field);
        auto it = defaultRemoteVariables_.find(id);
        if (it == defaultRemoteVariables_.end())
            it = defaultRemoteVariables_.emplace(id, NimbraUtility::ExtractValue(field)).first;
        else if (field.setting().useAsDefault)
            it->second = NimbraUtility::ExtractValue(field);
        Logger().DebugFormat(
            "Remote variable field \"{0} ({1} - cache id: {2})\" is waiting for configuration with default value: {3}",
            field.key(), field.fieldName(), id, NimbraUtility::Describe(it->second));
        // Both actions refer to the heap object, which stays put when its unique_ptr moves into
        // boundFields_ or that vector grows. Dropping an entry from boundFields_ would leave them
        // dangling.
        lateSyncList_.push_back([this, &field] { SyncField(field, /*late=*/true); });
        syncList_.push_back([this, &field] { SyncField(field, /*late=*/false); });
        boundFields_.push_back(std::move(owned));
    }
}

std::string Nimbra::LoadOrCreateCache(BoundField& field) {
    VaultryModule::Vaultry& cache = Cache();
    const std::string id = NimbraUtility::GetCacheId(field);
    const Value* cached = cache.Find(id);
    if (!cached) {
        cache.SetValue(id, NimbraUtility::ExtractValue(field));
        return id;
    }
    const Value value = *cached;
    try {
        if (field.travelsAsJson()) {
            // A parse error is caught here so that the cache entry survives. Other exceptions
            // reach the outer catch, which overwrites the entry with the field's current value.
            try {
                field.Assign(value);
            } catch (const FieldParseError& e) {
                Logger().Fatal(fmt::format("Couldn't parse {} : {}", field.fieldName(), NimbraUtility::Describe(value)), e);
            }
        } else if (field.type() == RemoteFieldType::Enumeration && !value.is(Value::Type::Int32)) {
            // A provider's raw integer is not an enumeration member; the asset value stands.
            cache.SetValue(id, NimbraUtility::ExtractValue(field));
        } else {
            field.Assign(value);
        }
    } catch (const std::exception& e) {
        Logger().Fatal("Re-adding " + field.key() + " to cache", e);
        cache.SetValue(id, NimbraUtility::ExtractValue(field));
    }
    return id;
}

void Nimbra::InitializeServices() {
    // Reset before the first provider starts, because one that answers inside WhenReady raises the
    // count at once.
    finishedServices_ = 0;
    // Copied: a provider answering at once must not see the list change under it.
    const ServiceList services = services_;
    for (const auto& entry : services) {
        entry.second->Initialize();
        entry.second->WhenReady([this, name = entry.first](InitializationResult result) { OnServiceReady(name, result); });
    }
}

// Failures count like successes, so a failed provider doesn't hold up the sync. With two
// providers, the first answer logs 1/2 and stops there; the second makes 2/2 and starts the sync.
void Nimbra::OnServiceReady(const std::string& name, InitializationResult result) {
    ++finishedServices_;
    Logger().InfoFormat("{0}Initialized service {1}/{2}: {3}; Status: {4}", LatePrefix(), finishedServices_,
                        services_.size(), name, ToString(result));
    if (finishedServices_ == services_.size()) AllServicesInitialized();
}

// The module reports Initialized whatever the single providers reported. Saving comes first, so
// code waiting for the result runs after the synced cache has been saved.
void Nimbra::AllServicesInitialized() {
    for (const auto& action : LateInitialized() ? lateSyncList_ : syncList_) action();
    Cache().Save();
    Report(InitializationResult::Initialized);
}

IRemoteSettingsService* Nimbra::ProviderFor(const BoundField& field, std::string& providerName) {
    const std::string key = field.key();
    const NimbraConfig* config = Config();
    if (config)
        if (auto it = config->settingProviderMap.find(key); it != config->settingProviderMap.end())
            providerName = it->second;
    // An unmapped key leaves the caller's empty name untouched, so it ends in the same error as a
    // key mapped to a blank name.
    if (IsBlank(providerName)) {
        Logger().ErrorFormat("Remote setting field \"{0}\" doesn't have a provider", key);
        return nullptr;
    }
    IRemoteSettingsService* service = FindService(providerName);
    if (!service)
        Logger().ErrorFormat("Remote setting field \"{0}\" has an invalid provider! (provider: {1})", key, providerName);
    return service;
}

void Nimbra::SyncField(BoundField& field, bool late) {
    std::string providerName;
    IRemoteSettingsService* service = ProviderFor(field, providerName);
    if (!service) return;
    // After a late start the field keeps the value already in use; the new one waits in the cache
    // for a later configuration pass.
    if (late) {
        Logger().DebugFormat("Remote setting field \"{0}\" is provided by {1} [LATE INITIALIZE - CACHE UPDATE ONLY]",
                             field.key(), providerName);
        return UpdateCache(*service, field);
    }
    Logger().DebugFormat("Remote setting field \"{0}\" is provided by {1}", field.key(), providerName);
    UpdateCache(*service, field);
    // Read back from the cache, not from the provider, so when GetValue throws, the field is
    // assigned the previous entry.
    if (const Value* value = Cache().Find(NimbraUtility::GetCacheId(field))) SyncValue(field, *value);
}

void Nimbra::UpdateCache(IRemoteSettingsService& service, const BoundField& field) {
    try {
        Value value = service.GetValue(field.type(), field.key());
        Cache().SetValue(NimbraUtility::GetCacheId(field), std::move(value));
    } catch (const std::exception& e) {
        Logger().Fatal("Couldn't update cache", e);
    }
}

// Exceptions end here, so a value that one field rejects doesn't stop the sync actions queued
// behind it.
void Nimbra::SyncValue(BoundField& field, const Value& value) {
    try {
        field.Assign(value);
    } catch (const FieldParseError& e) {
        Logger().Fatal(fmt::format("Couldn't parse {}: {}", field.fieldName(), NimbraUtility::Describe(value)), e);
    } catch (const std::exception& e) {
        Logger().Fatal("Couldn't set value to config field", e);
    }
}

}  // namespace BrenmoorGames::NimbraModule
