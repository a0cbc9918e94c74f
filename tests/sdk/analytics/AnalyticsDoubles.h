/*
 * Stands in for the outside SDKs behind the interfaces that the services talk to. What a service
 * sends lands in public vectors in call order, for a test to read afterwards. In the other
 * direction, the Raise methods copy the handlers a service supplied and run them through
 * CallbackThreads. Those threads have to be joined before a test reads what a handler changed.
 */
#pragma once
// Scripted outside SDKs for the analytics tests: they record what the services hand them,
// and the Adjust and messaging doubles call back on threads of their own, as the real SDKs do.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/outside/AdjustSdk.h"
#include "sdk/analytics/outside/AdmostAttributionSdk.h"
#include "sdk/analytics/outside/FirebaseAnalyticsSdk.h"
#include "sdk/analytics/outside/FirebaseMessagingSdk.h"

namespace analyticstest {

/// Runs callbacks on threads of their own; Join waits for them.
class CallbackThreads {
public:
    // A std::thread destroyed while still joinable ends the process through std::terminate, so
    // whatever is left is joined here.
    ~CallbackThreads() { Join(); }
    // Starts a new thread at once; two callbacks started without a Join between them may run in
    // either order. The vector has no lock, so Run and Join must not overlap.
    void Run(std::function<void()> work) { threads_.emplace_back(std::move(work)); }
    void Join() {
        for (auto& t : threads_) t.join();
        // Joining the same thread twice would throw, so finished ones are dropped. This lets Join
        // be called again at any time, also with nothing running.
        threads_.clear();
    }

private:
    std::vector<std::thread> threads_;
};

// Keeps the whole configuration of each Start, because the Raise methods take their handler from
// the latest one. Something must have been started before anything is raised: back() on an empty
// vector is undefined.
class ScriptedAdjust final : public BrenmoorGames::TallioModule::AdjustSdk {
public:
    // GetAdid returns this from the beginning, even before Start, so the double does not hide a
    // caller that asks too early.
    std::string adid = "adjust-device-1";
    std::vector<BrenmoorGames::TallioModule::AdjustConfig> starts;
    std::vector<BrenmoorGames::TallioModule::AdjustEvent> events;
    std::vector<BrenmoorGames::TallioModule::AdjustAdRevenue> adRevenues;
    /// "offline true", "pause", "resume", "token X", "url X" in call order.
    std::vector<std::string> calls;
    // Declared after the recorded data, so it is destroyed first and its threads are joined while
    // the vectors still exist.
    CallbackThreads threads;

    void Start(BrenmoorGames::TallioModule::AdjustConfig config) override { starts.push_back(std::move(config)); }
    void TrackEvent(BrenmoorGames::TallioModule::AdjustEvent event) override { events.push_back(std::move(event)); }
    void TrackAdRevenue(BrenmoorGames::TallioModule::AdjustAdRevenue record) override {
        adRevenues.push_back(std::move(record));
    }
    void SetOfflineMode(bool offline) override { calls.push_back(offline ? "offline true" : "offline false"); }
    void OnPause() override { calls.push_back("pause"); }
    void OnResume() override { calls.push_back("resume"); }
    void SetDeviceToken(std::string token) override { calls.push_back("token " + token); }
    void AppWillOpenUrl(std::string url) override { calls.push_back("url " + url); }
    std::string GetAdid() const override { return adid; }
    // No attribution can be asked for up front; one arrives through RaiseAttribution.
    std::optional<BrenmoorGames::TallioModule::AdjustAttribution> GetAttribution() const override { return {}; }

    /// The callbacks of the latest start, run on a thread of the SDK's own.
    void RaiseAttribution(BrenmoorGames::TallioModule::AdjustAttribution attribution) {
        // Copied on the calling thread, so the new thread does not touch starts, which a later
        // Start could reallocate.
        auto handler = starts.back().callbacks.onAttributionChanged;
        threads.Run([handler, attribution] { handler(attribution); });
    }
    void RaiseEventSuccess(BrenmoorGames::TallioModule::AdjustEventResponse response) {
        auto handler = starts.back().callbacks.onEventSuccess;
        threads.Run([handler, response] { handler(response); });
    }
    void RaiseEventFailure(BrenmoorGames::TallioModule::AdjustEventResponse response) {
        auto handler = starts.back().callbacks.onEventFailure;
        threads.Run([handler, response] { handler(response); });
    }
    void RaiseDeferredDeeplink(std::string url) {
        auto handler = starts.back().callbacks.onDeferredDeeplink;
        threads.Run([handler, url] { handler(url); });
    }
};

// Records on the calling thread and never calls back, so it has neither threads nor a lock.
class RecordingFirebaseAnalytics final : public BrenmoorGames::TallioModule::FirebaseAnalyticsSdk {
public:
    struct Logged {
        std::string name;
        std::vector<BrenmoorGames::TallioModule::AnalyticsParameter> parameters;
    };
    std::vector<Logged> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::vector<std::string> userIds;
    // Begins as false, so a true proves that the service turned collection on.
    bool collectionEnabled = false;

    void LogEvent(std::string name, std::vector<BrenmoorGames::TallioModule::AnalyticsParameter> parameters) override {
        events.push_back({std::move(name), std::move(parameters)});
    }
    void SetUserProperty(std::string name, std::string value) override {
        userProperties.emplace_back(std::move(name), std::move(value));
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void SetUserId(std::string id) override { userIds.push_back(std::move(id)); }
};

/// Hands every subscriber each token it is told to, on a thread of its own.
class ScriptedMessaging final : public BrenmoorGames::TallioModule::FirebaseMessagingSdk {
public:
    CallbackThreads threads;

    BrenmoorGames::Toolkin::SubscriptionId SubscribeTokenReceived(TokenHandler handler) override {
        std::lock_guard lock(mutex_);
        // The counter goes up before use, so the first id is 1 and a removed id is not given out
        // again.
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void UnsubscribeTokenReceived(BrenmoorGames::Toolkin::SubscriptionId id) override {
        std::lock_guard lock(mutex_);
        // An unknown id matches nothing and leaves the list as it is.
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Raise(const std::string& token) {
        // The handlers are copied under the lock and started after its release, so a handler may
        // subscribe or unsubscribe without a deadlock. Such a change takes effect at the next
        // Raise.
        std::vector<TokenHandler> current;
        {
            std::lock_guard lock(mutex_);
            for (auto& [id, handler] : handlers_) current.push_back(handler);
        }
        for (auto& handler : current) threads.Run([handler, token] { handler(token); });
        // On return the handlers have finished, but work they posted to the main thread still
        // needs a step of the world.
        threads.Join();
    }
    std::size_t subscribers() {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<BrenmoorGames::Toolkin::SubscriptionId, TokenHandler>> handlers_;
    BrenmoorGames::Toolkin::SubscriptionId lastId_ = 0;
};

// Appends instead of overwriting, so a test can see a repeated id as well as its value.
class RecordingAdmostAttribution final : public BrenmoorGames::TallioModule::AdmostAttributionSdk {
public:
    std::vector<std::string> adjustUserIds;
    void SetAdjustUserId(std::string adid) override { adjustUserIds.push_back(std::move(adid)); }
};

}  // namespace analyticstest
