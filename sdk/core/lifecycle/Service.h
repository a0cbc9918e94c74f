#pragma once
// A pluggable back end inside a module (a mediation network, a remote-config or analytics
// provider): started once like a module, without configuration checks or offline retry.
#include <chrono>
#include <functional>
#include <string>

#include "sdk/core/lifecycle/IAsyncInitialize.h"
#include "sdk/core/lifecycle/InitState.h"
#include "sdk/core/logging/ILog.h"

namespace BrenmoorGames::Toolkin {

template <class TService, class TModule, class TModuleConfig, class TModuleDebugger>
class Service : public IAsyncInitialize {
public:
    using SetResult = std::function<void(Toolkin::InitializationResult)>;

    static TService& Instance() {
        static TService instance;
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

    virtual BrenmoorGames::Utilities::ILog& Logger() = 0;
    virtual void RegisterToModule() = 0;

    bool Ready() const { return state_.ready(); }
    Toolkin::InitializationResult InitializationResult() const { return state_.result(); }
    Utilities::Subject<Toolkin::InitializationResult>& State() { return state_.subject(); }
    double Duration() const { return std::chrono::duration<double>(endTime_ - startTime_).count(); }

    void Initialize() {
        auto& log = Logger();
        if (state_.completed()) return log.Error("Already initialized!");
        if (state_.initializing()) return log.Error("Already initializing!");
        state_.BeginInitializing();
        startTime_ = endTime_ = Clock::now();
        log.Info("Initializing...");
        OnInitialize([this](Toolkin::InitializationResult result) { SetState(result); });
    }

    void SetState(Toolkin::InitializationResult result) {
        if (!state_.Complete(result)) return;
        endTime_ = Clock::now();
        Logger().InfoFormat("Status: {0}. It took {1} seconds.", ToString(result), Duration());
    }

    void WhenReady(ReadyCallback callback) override { state_.WhenReady(std::move(callback)); }

    /// Runs `callback` once the service has initialized successfully. A non-empty
    /// `methodName` is logged when the call has to wait and when it finally runs.
    void WhenInitialized(std::function<void()> callback, std::string methodName = {}) {
        if (state_.ready()) return callback();
        if (methodName.empty()) return state_.AddWaiterFor(Toolkin::InitializationResult::Initialized, std::move(callback));
        Logger().Warn(methodName + " will be invoked after successful initialization");
        state_.AddWaiterFor(Toolkin::InitializationResult::Initialized,
                            [this, callback = std::move(callback), methodName = std::move(methodName)] {
                                callback();
                                Logger().Info(methodName + " invoked after successful initialization");
                            });
    }

protected:
    Service() = default;

    /// The service's own start; must eventually call `setResult` on the main thread.
    virtual void OnInitialize(SetResult setResult) = 0;
    /// Extra start-up work before registering (remote-setting registration).
    virtual void OnInject() {}

private:
    using Clock = std::chrono::system_clock;
    InitState state_;
    Clock::time_point startTime_{}, endTime_{};
};

}  // namespace BrenmoorGames::Toolkin
