#pragma once
// The base of every SDK module: one lazily made instance per module type, configured by
// its packaged configuration asset, started once, telling its outcome to every waiter.
// A module that needs the network and starts offline fails, then retries once online.
//
//     class Ratova final : public Module<Ratova, RatovaConfig, RatovaDebugger> { … };
#include <chrono>
#include <functional>
#include <new>
#include <string>

#include "engine/time/WallClock.h"
#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/core/foundation/SingletonReset.h"
#include "sdk/core/lifecycle/StartupCore.h"
#include "sdk/core/lifecycle/StartupTimer.h"
#include "sdk/core/logging/TypeName.h"
#include "sdk/core/runtime/BGUtility.h"

namespace BrenmoorGames::Toolkin {

template <class TModule, class TModuleConfig, class TModuleDebugger>
class Module : public StartupCore<Module<TModule, TModuleConfig, TModuleDebugger>> {
    using Core = StartupCore<Module>;

public:
    /// Made on first use by TModule's parameterless constructor (thread-safe).
    static TModule& Instance() {
        static TModule instance;
        [[maybe_unused]] static const bool resettable = SingletonReset::RegisterRebuild(instance, [](TModule& at) {
            at.~TModule();
            ::new (&at) TModule();
        });
        return instance;
    }
    /// The shared configuration asset (BGUtility::LoadConfig); null when missing.
    static TModuleConfig* Config() { return BGUtility::LoadConfig<TModuleConfig>(); }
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

    using Core::LateInitialized;
    /// Seconds from the start of the latest initialization to its result.
    double InitializationDuration() const { return timer_.Seconds(); }

    void InitializeDebugger() { ModuleDebugger().Initialize(); }

protected:
    Module() = default;

    /// Extra start-up work before auto-initialization (remote-setting registration).
    virtual void OnInject() {}

private:
    friend Core;

    void OnStarting() { timer_.Start(); }
    bool CanStart() {
        const TModuleConfig* config = Config();
        if (!config) {
            this->Logger().Error("Config is not found!");
            return false;
        }
        if (!config->Enabled()) {
            this->Logger().Error(BrenmoorGames::Utilities::ShortTypeName(typeid(TModule)) + " is not enabled!");
            return false;
        }
        return true;
    }
    bool NeedsNetwork() { return Config()->InternetRequired(); }
    void OnCompleted(Toolkin::InitializationResult result) {
        // Taken after the waiters ran, so the duration includes their synchronous work.
        timer_.Stop();
        this->Logger().InfoFormat("{0}Initialization complete with result: {1}. It took {2} seconds.",
                                  this->LatePrefix(), ToString(result), InitializationDuration());
    }

    StartupTimer<engine::WallClock> timer_;  // UTC
};

}  // namespace BrenmoorGames::Toolkin
