#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/AliveToken.h"
#include "outside/common/OutsideClock.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "outside/firebase/FirebaseProfile.h"
#include "outside/firebase/RemoteConfigTemplate.h"
#include "sdk/remoteconfig/outside/FirebaseRemoteConfigSdk.h"

namespace outside {

/// Firebase Remote Config over a server template, read from a packaged file or fetched over
/// HTTP: a fetch takes the template's values for this device, an activation makes them
/// current. A fetch within the cache expiration (or the minimum fetch interval) of the last
/// one is answered from what was fetched without asking the server; too many server requests
/// in a short time fail as throttled. The last template fetched is kept in the data folder,
/// so a later start without network can still activate its values; so are the activated
/// values, which are current again at the next start, as the real SDK keeps them.
class DevRemoteConfig final : public BrenmoorGames::NimbraModule::FirebaseRemoteConfigSdk {
public:
    static constexpr const char* kFolder = "remote-config";
    static constexpr const char* kTemplateFile = "last-fetched-template.json";
    static constexpr const char* kInstallationIdFile = "installation-id";
    static constexpr const char* kActiveFile = "active-values.json";
    static constexpr const char* kThrottled = "FetchFailed: Throttled";

    /// The server as the profile describes it: `packagedTemplate` is what a packaged
    /// template file holds (ignored when the profile fetches over HTTP). `dataFolder` empty:
    /// nothing is kept between runs.
    DevRemoteConfig(FirebaseProfile::RemoteConfig profile, RemoteConfigTemplate packagedTemplate,
                    std::string packagedText, SdkWorker& worker, SdkRandom& random,
                    std::shared_ptr<OutsideClock> clock, std::filesystem::path dataFolder = {});

    void SetConfigSettingsAsync(BrenmoorGames::NimbraModule::ConfigSettings settings, Completion onDone) override;
    void SetDefaultsAsync(std::map<std::string, BrenmoorGames::NimbraModule::DefaultValue> defaults,
                          Completion onDone) override;
    void FetchAsync(std::uint64_t cacheExpirationInMilliseconds, Completion onDone) override;
    void ActivateAsync(std::function<void(BrenmoorGames::Toolkin::TaskOutcome, bool)> onDone) override;
    BrenmoorGames::NimbraModule::ConfigValue GetValue(const std::string& key) const override;

    /// What the conditions see of this device.
    RemoteConfigTemplate::Device device() const;
    /// An analytics user property: fetches from now on choose values with it. Any thread.
    void SetUserProperty(const std::string& name, const std::string& value);
    /// The address fetches ask, after the sandbox; empty when the template is packaged.
    std::string ServerAddress() const;
    /// Fetched values waiting for activation.
    std::optional<std::map<std::string, std::string>> Fetched() const;

private:
    /// Reads the server's template on the main thread and stores what it sends, or faults.
    void RequestOverHttp(std::uint64_t timeoutMs, Completion onDone);
    /// On the worker: the server answered with `text` (already parsed).
    void Received(const RemoteConfigTemplate& serverTemplate, const std::string& text, double at);
    /// Whether a server request may go now; records it when it may.
    bool TakeRequestSlot(double now);
    std::string LoadOrCreateInstallationId();
    void LoadLastFetched();
    void LoadActive();
    /// On the worker, after an activation changed the values.
    void KeepActive(const std::map<std::string, std::string>& active) const;

    FirebaseProfile::RemoteConfig profile_;
    RemoteConfigTemplate packaged_;
    std::string packagedText_;
    SdkWorker& worker_;
    SdkRandom& random_;
    std::shared_ptr<OutsideClock> clock_;
    std::filesystem::path folder_;  // empty: nothing kept

    mutable std::mutex mutex_;
    RemoteConfigTemplate::Device device_;
    BrenmoorGames::NimbraModule::ConfigSettings settings_;
    std::map<std::string, std::string> defaults_;
    std::optional<std::map<std::string, std::string>> fetched_;
    std::map<std::string, std::string> active_;
    std::optional<double> lastFetch_;  // on clock_
    std::deque<double> requests_;      // server requests inside the throttle window
    engine::AliveToken alive_;  // answers to a gone SDK are dropped
};

}  // namespace outside
