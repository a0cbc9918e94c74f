#pragma once
// The start-up of an outside SDK that several modules share. It needs the network: started
// offline it fails, then retries on the first change to a reachable network.
#include <functional>
#include <string>

#include "sdk/core/lifecycle/IAsyncInitialize.h"
#include "sdk/core/lifecycle/InitState.h"
#include "sdk/core/logging/ILog.h"
#include "sdk/core/runtime/InternetConnectionManager.h"

namespace BrenmoorGames::Toolkin {

template <class TSDKBridge>
class SDKBridge : public IAsyncInitialize {
public:
    using SetResult = std::function<void(Toolkin::InitializationResult)>;

    static TSDKBridge& Instance() {
        static TSDKBridge instance;
        return instance;
    }

    virtual BrenmoorGames::Utilities::ILog& Logger() = 0;

    bool Ready() const { return state_.ready(); }
    Toolkin::InitializationResult InitializationResult() const { return state_.result(); }
    Utilities::Subject<Toolkin::InitializationResult>& State() { return state_.subject(); }
    bool LateInitialized() const { return lateInitialized_; }

    void Initialize() {
        auto& log = Logger();
        if (state_.completed()) return log.Error("Already initialized!");
        if (state_.initializing()) return log.Error("Already initializing!");
        state_.BeginInitializing();
        if (InternetConnectionManager::GetNetworkReachability() == NetworkReachability::NotReachable) {
            log.Error("App is offline, will initialize again after being online.");
            SetState(Toolkin::InitializationResult::FailedToInitialize);
            InternetConnectionManager::NetworkReachabilityChanged.Subscribe(this, &SDKBridge::OnNetworkReachabilityChanged);
            return;
        }
        log.Info(std::string(LatePrefix()) + "Initializing...");
        OnInitialize([this](Toolkin::InitializationResult result) { SetState(result); });
    }

    void SetState(Toolkin::InitializationResult result) {
        if (!state_.Complete(result)) return;
        Logger().InfoFormat("{0}Initialization complete with result: {1}", LatePrefix(), ToString(result));
    }

    void WhenReady(ReadyCallback callback) override { state_.WhenReady(std::move(callback)); }
    /// Runs once the bridge has initialized successfully, also after a late success.
    void WhenInitialized(std::function<void()> callback) { state_.WhenInitialized(std::move(callback)); }

    void OnNetworkReachabilityChanged(NetworkReachability reachability) {
        if (reachability == NetworkReachability::NotReachable) return;
        InternetConnectionManager::NetworkReachabilityChanged.Unsubscribe(this, &SDKBridge::OnNetworkReachabilityChanged);
        state_.Rearm();
        lateInitialized_ = true;
        Initialize();
    }

protected:
    SDKBridge() = default;
    ~SDKBridge() override {
        InternetConnectionManager::NetworkReachabilityChanged.Unsubscribe(this, &SDKBridge::OnNetworkReachabilityChanged);
    }

    /// The outside SDK's start; must eventually call `setResult` on the main thread.
    virtual void OnInitialize(SetResult setResult) = 0;

private:
    const char* LatePrefix() const { return lateInitialized_ ? "Late" : ""; }

    InitState state_;
    bool lateInitialized_ = false;
};

}  // namespace BrenmoorGames::Toolkin
