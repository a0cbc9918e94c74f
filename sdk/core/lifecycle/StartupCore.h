#pragma once
// The start-up every module, service and bridge shares: the guards against a second start,
// the start line, the body run with SetState as its result setter, the first result told to
// the waiters, and the retry once the device is online again. TBase (Module, Service,
// SDKBridge) adds what is its own through these members, each optional except the last:
//
//     void OnStarting();                    // a start passed the guards (time stamps)
//     bool CanStart();                      // false after logging why (configuration)
//     bool NeedsNetwork();                  // an offline start fails and retries when online
//     void OnCompleted(InitializationResult);  // the completion line
#include <functional>
#include <string>

#include "sdk/core/lifecycle/IAsyncInitialize.h"
#include "sdk/core/lifecycle/InitState.h"
#include "sdk/core/logging/ILog.h"
#include "sdk/core/runtime/InternetConnectionManager.h"

namespace BrenmoorGames::Toolkin {

template <class TBase>
class StartupCore : public IAsyncInitialize {
public:
    using SetResult = std::function<void(Toolkin::InitializationResult)>;

    virtual BrenmoorGames::Utilities::ILog& Logger() = 0;

    Utilities::Subject<Toolkin::InitializationResult>& State() { return state_.subject(); }
    /// A result is set and it is Initialized.
    bool Ready() const { return state_.ready(); }

    /// Starts once; nothing it runs throws to the caller. Main thread.
    void Initialize() {
        auto& log = Logger();
        if (state_.completed()) return log.Error("Already initialized!");
        if (state_.initializing()) return log.Error("Already initializing!");
        state_.BeginInitializing();
        Base().OnStarting();
        if (!Base().CanStart()) return SetState(Toolkin::InitializationResult::FailedToInitialize);
        if (Base().NeedsNetwork() &&
            InternetConnectionManager::GetNetworkReachability() == NetworkReachability::NotReachable) {
            log.Error("App is offline, will initialize again after being online.");
            SetState(Toolkin::InitializationResult::FailedToInitialize);
            InternetConnectionManager::NetworkReachabilityChanged.Subscribe(this, &StartupCore::OnNetworkReachabilityChanged);
            return;
        }
        log.Info(std::string(LatePrefix()) + "Initializing...");
        RunBody();
    }

    /// Records the first outcome and tells the waiters; later ones are ignored. Main thread
    /// (asserted in debug builds): an outside SDK's answer is handed over first.
    void SetState(Toolkin::InitializationResult result) {
        if (!state_.Complete(result)) return;
        Base().OnCompleted(result);
    }

    void WhenReady(ReadyCallback callback) override { state_.WhenReady(std::move(callback)); }
    /// Runs once initialized successfully, also after a late success.
    void WhenInitialized(std::function<void()> callback) { state_.WhenInitialized(std::move(callback)); }

    /// The offline retry, subscribed only while waiting for the network.
    void OnNetworkReachabilityChanged(NetworkReachability reachability) {
        if (reachability == NetworkReachability::NotReachable) return;
        InternetConnectionManager::NetworkReachabilityChanged.Unsubscribe(this, &StartupCore::OnNetworkReachabilityChanged);
        state_.Rearm();
        lateInitialized_ = true;
        Initialize();
    }

protected:
    StartupCore() : state_([this](const std::string& message) { Logger().Error(message); }) {}
    ~StartupCore() override {
        InternetConnectionManager::NetworkReachabilityChanged.Unsubscribe(this, &StartupCore::OnNetworkReachabilityChanged);
    }

    /// The object's own start; must eventually call `setResult` on the main thread.
    virtual void OnInitialize(SetResult setResult) = 0;

    /// This start is the retry after the device came online.
    bool LateInitialized() const { return lateInitialized_; }
    const char* LatePrefix() const { return lateInitialized_ ? "Late" : ""; }
    InitState& state() { return state_; }
    const InitState& state() const { return state_; }

    // What a base leaves out.
    void OnStarting() {}
    bool CanStart() { return true; }
    bool NeedsNetwork() { return false; }

private:
    TBase& Base() { return static_cast<TBase&>(*this); }

    void RunBody() {
        try {
            OnInitialize([this](Toolkin::InitializationResult result) { SetState(result); });
        } catch (...) {
            // A result the body set before throwing stands; otherwise the start has failed.
            Logger().Error("Initialization threw: " + InitState::CurrentExceptionText());
            SetState(Toolkin::InitializationResult::FailedToInitialize);
        }
    }

    InitState state_;
    bool lateInitialized_ = false;
};

}  // namespace BrenmoorGames::Toolkin
