#pragma once
// The base of every SDK module: one lazily made instance per module type, configured by
// its packaged configuration asset, started once, telling its outcome to every waiter.
// A module that needs the network and starts offline fails, then retries once online.
//
//     class Ratova final : public Module<Ratova, RatovaConfig, RatovaDebugger> { … };
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "sdk/core/lifecycle/IAsyncInitialize.h"
#include "sdk/core/lifecycle/InitState.h"
#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/core/logging/ILog.h"
#include "sdk/core/logging/TypeName.h"
#include "sdk/core/runtime/BGUtility.h"
#include "sdk/core/runtime/InternetConnectionManager.h"

namespace BrenmoorGames::Toolkin {

template <class TModule, class TModuleConfig, class TModuleDebugger>
class Module : public IAsyncInitialize {
public:
    using SetResult = std::function<void(InitializationResult)>;

    /// Made on first use by TModule's parameterless constructor (thread-safe).
    static TModule& Instance() {
        static TModule instance;
        return instance;
    }
    /// The configuration asset, loaded on first use while a world runs; null when missing.
    static TModuleConfig* Config() {
        auto& cache = ConfigCache();
        if (!cache.loaded && engine::World::HasCurrent()) {
            cache.config = BGUtility::LoadConfig<TModuleConfig>();
            cache.loaded = true;
        }
        return cache.config ? &*cache.config : nullptr;
    }
    static TModuleDebugger& ModuleDebugger() { return TModuleDebugger::Instance(); }

    /// The start-up hook: sets up the debug panel, then starts the module if configured to.
    static void Inject() {
        auto& module = Instance();
        module.InitializeDebugger();
        module.OnInject();
        if (auto* config = Config(); config && config->AutoInitialize) {
            module.Logger().Info("Auto Initializing");
            module.Initialize();
        }
    }

    virtual BrenmoorGames::Utilities::ILog& Logger() = 0;

    Utilities::Subject<InitializationResult>& State() { return state_.subject(); }
    bool Ready() const { return state_.ready(); }
    bool LateInitialized() const { return lateInitialized_; }
    /// Seconds from the start of the latest initialization to its result.
    double InitializationDuration() const { return std::chrono::duration<double>(endTime_ - startTime_).count(); }

    void Initialize() {
        auto& log = Logger();
        if (state_.completed()) return log.Error("Already initialized!");
        if (state_.initializing()) return log.Error("Already initializing!");
        state_.BeginInitializing();
        startTime_ = endTime_ = Clock::now();

        const TModuleConfig* config = Config();
        if (!config) {
            log.Error("Config is not found!");
            return SetState(InitializationResult::FailedToInitialize);
        }
        if (!config->Enabled()) {
            log.Error(BrenmoorGames::Utilities::ShortTypeName(typeid(TModule)) + " is not enabled!");
            return SetState(InitializationResult::FailedToInitialize);
        }
        if (config->InternetRequired() &&
            InternetConnectionManager::GetNetworkReachability() == NetworkReachability::NotReachable) {
            log.Error("App is offline, will initialize again after being online.");
            SetState(InitializationResult::FailedToInitialize);
            InternetConnectionManager::NetworkReachabilityChanged.Subscribe(this, &Module::OnNetworkReachabilityChanged);
            return;
        }
        log.Info(std::string(LatePrefix()) + "Initializing...");
        OnInitialize([this](InitializationResult result) { SetState(result); });
    }

    /// Records the first outcome and tells the waiters. Main thread.
    void SetState(InitializationResult result) {
        if (!state_.Complete(result)) return;
        // Taken after the waiters ran, so the duration includes their synchronous work.
        endTime_ = Clock::now();
        Logger().InfoFormat("{0}Initialization complete with result: {1}. It took {2} seconds.", LatePrefix(),
                            ToString(result), InitializationDuration());
    }

    void WhenReady(ReadyCallback callback) override { state_.WhenReady(std::move(callback)); }
    /// Runs once the module has initialized successfully, also after a late success.
    void WhenInitialized(std::function<void()> callback) { state_.WhenInitialized(std::move(callback)); }

    void InitializeDebugger() { ModuleDebugger().Initialize(); }

    void OnNetworkReachabilityChanged(NetworkReachability reachability) {
        if (reachability == NetworkReachability::NotReachable) return;
        InternetConnectionManager::NetworkReachabilityChanged.Unsubscribe(this, &Module::OnNetworkReachabilityChanged);
        state_.Rearm();
        lateInitialized_ = true;
        Initialize();
    }

protected:
    Module() = default;
    ~Module() override {
        InternetConnectionManager::NetworkReachabilityChanged.Unsubscribe(this, &Module::OnNetworkReachabilityChanged);
    }

    /// The module's own start; must eventually call `setResult` on the main thread.
    virtual void OnInitialize(SetResult setResult) = 0;
    /// Extra start-up work before auto-initialization (remote-setting registration).
    virtual void OnInject() {}

private:
    using Clock = std::chrono::system_clock;
    struct CachedConfig {
        std::optional<TModuleConfig> config;
        bool loaded = false;
    };
    static CachedConfig& ConfigCache() {
        static CachedConfig cache;
        return cache;
    }
    const char* LatePrefix() const { return lateInitialized_ ? "Late" : ""; }

    InitState state_;
    bool lateInitialized_ = false;
    Clock::time_point startTime_{}, endTime_{};
};

}  // namespace BrenmoorGames::Toolkin
