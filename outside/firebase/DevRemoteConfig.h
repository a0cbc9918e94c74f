#pragma once
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "outside/firebase/FirebaseProfile.h"
#include "outside/firebase/RemoteConfigTemplate.h"
#include "sdk/remoteconfig/outside/FirebaseRemoteConfigSdk.h"

namespace outside {

/// Firebase Remote Config over a server template: a fetch takes the template's values for
/// this device, an activation makes them current, and a fetch within the cache expiration
/// of the last one keeps what was fetched.
class DevRemoteConfig final : public BrenmoorGames::NimbraModule::FirebaseRemoteConfigSdk {
public:
    DevRemoteConfig(FirebaseProfile::RemoteConfig profile, RemoteConfigTemplate serverTemplate, SdkWorker& worker,
                    SdkRandom& random);

    void SetConfigSettingsAsync(BrenmoorGames::NimbraModule::ConfigSettings settings, Completion onDone) override;
    void SetDefaultsAsync(std::map<std::string, BrenmoorGames::NimbraModule::DefaultValue> defaults,
                          Completion onDone) override;
    void FetchAsync(std::uint64_t cacheExpirationInMilliseconds, Completion onDone) override;
    void ActivateAsync(std::function<void(BrenmoorGames::Toolkin::TaskOutcome, bool)> onDone) override;
    BrenmoorGames::NimbraModule::ConfigValue GetValue(const std::string& key) const override;

private:
    using Clock = std::chrono::steady_clock;

    FirebaseProfile::RemoteConfig profile_;
    RemoteConfigTemplate template_;
    RemoteConfigTemplate::Device device_;
    SdkWorker& worker_;
    SdkRandom& random_;

    mutable std::mutex mutex_;
    BrenmoorGames::NimbraModule::ConfigSettings settings_;
    std::map<std::string, std::string> defaults_;
    std::optional<std::map<std::string, std::string>> fetched_;
    std::map<std::string, std::string> active_;
    std::optional<Clock::time_point> lastFetch_;
};

}  // namespace outside
