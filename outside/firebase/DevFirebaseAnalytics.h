#pragma once
// Firebase Analytics: each event is checked as the real service checks it, on the SDK's
// worker; every event, accepted or rejected with the reason, goes to the local event log, and
// the accepted ones wait in a queue file until delivered, so a restart delivers them again.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "outside/common/DeliveryQueue.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "outside/firebase/FirebaseProfile.h"
#include "sdk/analytics/outside/FirebaseAnalyticsSdk.h"

namespace outside {

class EventLog;

class DevFirebaseAnalytics final : public BrenmoorGames::TallioModule::FirebaseAnalyticsSdk {
public:
    static constexpr const char* kService = "Firebase";
    static constexpr const char* kQueueFile = "firebase-analytics/queue.jsonl";

    /// `dataFolder` empty: the queue is kept in memory only; `eventLog` null: nothing is
    /// logged. Both the worker and the log must outlive this.
    DevFirebaseAnalytics(FirebaseProfile::Analytics profile, SdkWorker& worker, SdkRandom& random,
                         const std::filesystem::path& dataFolder = {}, EventLog* eventLog = nullptr);

    void LogEvent(std::string name, std::vector<BrenmoorGames::TallioModule::AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string name, std::string value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(std::string id) override;

    /// Delivers what the last run left in the queue. Once, when the worker runs.
    void ResumeDeliveries();
    /// Accepted events not yet delivered. Any thread.
    std::size_t undelivered() const { return queue_.Pending().size(); }
    /// The user properties set. Main thread.
    const std::map<std::string, std::string>& userProperties() const { return userProperties_; }

    /// Told every user property set, as remote config conditions see them. Set before use.
    void OnUserProperty(std::function<void(const std::string& name, const std::string& value)> listener) {
        onUserProperty_ = std::move(listener);
    }

private:
    void Take(std::string name, std::vector<BrenmoorGames::TallioModule::AnalyticsParameter> parameters, double time,
              bool collecting);
    void DeliverLater(std::uint64_t id, std::string name);

    FirebaseProfile::Analytics profile_;
    SdkWorker& worker_;
    SdkRandom& random_;
    EventLog* eventLog_;
    DeliveryQueue queue_;
    bool collectionEnabled_ = true;  // main thread; each event takes the state it was sent in
    std::map<std::string, std::string> userProperties_;
    std::function<void(const std::string&, const std::string&)> onUserProperty_;
};

}  // namespace outside
