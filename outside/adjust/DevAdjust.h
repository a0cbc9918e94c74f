#pragma once
// The Adjust substitute. It checks what it is asked to track as the real SDK does, writes
// every event and ad revenue, tracked or refused with the reason, to the local event log,
// and keeps what it tracked in a queue file until the server (its latency) has answered, so
// a restart sends it again. A new install gets a device id and an attribution record, both
// kept in the data folder; the callbacks run on the SDK's worker, as the real ones do.
#include <atomic>
#include <set>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "outside/adjust/AdjustProfile.h"
#include "outside/common/DeliveryQueue.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "sdk/analytics/outside/AdjustSdk.h"

namespace outside {

class EventLog;

class DevAdjust final : public BrenmoorGames::TallioModule::AdjustSdk {
public:
    static constexpr const char* kSdk = "Adjust";
    static constexpr const char* kTag = "Outside-Adjust";
    static constexpr const char* kService = "Adjust";
    static constexpr const char* kFolder = "adjust";

    /// Throws ProfileError for a bad profile. `eventLog` (null: nothing logged) must outlive this.
    explicit DevAdjust(const OutsideProfiles& profiles, EventLog* eventLog = nullptr);
    /// `dataFolder` empty: the device and the queue live in memory only.
    DevAdjust(AdjustProfile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall(),
              const std::filesystem::path& dataFolder = {}, EventLog* eventLog = nullptr);

    /// Lets the worker take what it was handed last, so the event log has it.
    ~DevAdjust() override;
    DevAdjust(const DevAdjust&) = delete;
    DevAdjust& operator=(const DevAdjust&) = delete;

    void Start(BrenmoorGames::TallioModule::AdjustConfig config) override;
    void TrackEvent(BrenmoorGames::TallioModule::AdjustEvent event) override;
    void TrackAdRevenue(BrenmoorGames::TallioModule::AdjustAdRevenue adRevenue) override;
    void SetOfflineMode(bool offline) override;
    void OnPause() override;
    void OnResume() override;
    void SetDeviceToken(std::string token) override;
    void AppWillOpenUrl(std::string url) override;

    std::string GetAdid() const override;
    std::optional<BrenmoorGames::TallioModule::AdjustAttribution> GetAttribution() const override;

    /// Tracked items the server has not answered yet. Any thread.
    std::size_t undelivered() const { return queue_.Pending().size(); }
    /// This install's device id, whether or not the SDK has started.
    const std::string& installAdid() const { return device_.adid; }

private:
    void LoadOrCreateDevice(std::mt19937_64& random);
    void SaveDevice();
    BrenmoorGames::TallioModule::AdjustAttribution Attribution() const;
    /// Worker: logs the item, queues what is accepted and tells the callbacks what is refused.
    void Take(std::string name, nlohmann::json parameters, std::string rejection, double time);
    void DeliverLater(std::uint64_t id);
    void Deliver(std::uint64_t id);
    void Log(const std::string& text);

    AdjustProfile profile_;
    SdkRandom random_;
    std::filesystem::path folder_;
    EventLog* eventLog_;
    AdjustDevice device_;  // adid and attribution fixed once made; the ids are the worker's
    DeliveryQueue queue_;
    // The worker's alone: Start hands them over through it.
    BrenmoorGames::TallioModule::AdjustCallbacks callbacks_;
    bool forwardLog_ = false;
    std::set<std::uint64_t> scheduled_;
    std::atomic<bool> started_{false};
    std::atomic<bool> attributed_{false};
    std::atomic<bool> offline_{false};
    SdkWorker worker_;  // last: it stops before the rest goes
};

}  // namespace outside
