#pragma once
// A pluggable back end inside a module (a mediation network, a remote-config or analytics
// provider): started once like a module, without configuration checks or offline retry.
#include <functional>
#include <new>
#include <string>

#include "sdk/core/lifecycle/LocalClock.h"
#include "sdk/core/foundation/SingletonReset.h"
#include "sdk/core/lifecycle/StartupCore.h"
#include "sdk/core/lifecycle/StartupTimer.h"

namespace BrenmoorGames::Toolkin {

template <class TService, class TModule, class TModuleConfig, class TModuleDebugger>
class Service : public StartupCore<Service<TService, TModule, TModuleConfig, TModuleDebugger>> {
    using Core = StartupCore<Service>;

public:
    static TService& Instance() {
        static TService instance;
        [[maybe_unused]] static const bool resettable = SingletonReset::RegisterRebuild(instance, [](TService& at) {
            at.~TService();
            ::new (&at) TService();
        });
        return instance;
    }
    static TModule& Module() { return TModule::Instance(); }
    static TModuleConfig* ModuleConfig() { return TModule::Config(); }

    /// The start-up hook: hands the service to its module.
    static void Inject() {
        auto& service = Instance();
        service.OnInject();
        service.RegisterToModule();
    }

    virtual void RegisterToModule() = 0;

    Toolkin::InitializationResult InitializationResult() const { return this->state().result(); }
    double Duration() const { return timer_.Seconds(); }

    /// Runs `callback` once the service has initialized successfully. A non-empty
    /// `methodName` is logged when the call has to wait and when it finally runs.
    void WhenInitialized(std::function<void()> callback, std::string methodName = {}) {
        auto& state = this->state();
        if (state.ready()) return callback();
        if (methodName.empty()) return state.AddWaiterFor(Toolkin::InitializationResult::Initialized, std::move(callback));
        this->Logger().Warn(methodName + " will be invoked after successful initialization");
        state.AddWaiterFor(Toolkin::InitializationResult::Initialized,
                           [this, callback = std::move(callback), methodName = std::move(methodName)] {
                               callback();
                               this->Logger().Info(methodName + " invoked after successful initialization");
                           });
    }

protected:
    Service() = default;

    /// Extra start-up work before registering (remote-setting registration).
    virtual void OnInject() {}

private:
    friend Core;

    void OnStarting() { timer_.Start(); }
    void OnCompleted(Toolkin::InitializationResult result) {
        timer_.Stop();
        this->Logger().InfoFormat("Status: {0}. It took {1} seconds.", ToString(result), Duration());
    }

    StartupTimer<LocalClock> timer_;
};

}  // namespace BrenmoorGames::Toolkin
