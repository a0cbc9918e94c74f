#pragma once
// Firebase Remote Config on its default instance, as the Firebase remote config service uses it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "sdk/core/outside/TaskOutcome.h"
#include "sdk/remoteconfig/outside/ConfigValue.h"

namespace BrenmoorGames::NimbraModule {

struct ConfigSettings {
    std::uint64_t fetchTimeoutInMilliseconds = 5000;
    std::uint64_t minimumFetchIntervalInMilliseconds = 0;
};

/// An in-app default as the SDK takes it.
using DefaultValue = std::variant<bool, std::int64_t, double, std::string>;

class FirebaseRemoteConfigSdk {
public:
    using Completion = std::function<void(Toolkin::TaskOutcome)>;

    virtual ~FirebaseRemoteConfigSdk() = default;

    // Each asynchronous call completes once, on the SDK's worker thread. Main thread.
    virtual void SetConfigSettingsAsync(ConfigSettings settings, Completion onDone) = 0;
    virtual void SetDefaultsAsync(std::map<std::string, DefaultValue> defaults, Completion onDone) = 0;
    /// Fetches the server's values unless the last fetch is younger than `cacheExpirationInMilliseconds`.
    virtual void FetchAsync(std::uint64_t cacheExpirationInMilliseconds, Completion onDone) = 0;
    /// Makes the fetched values current; `activated` is false when there was nothing new.
    virtual void ActivateAsync(std::function<void(Toolkin::TaskOutcome, bool activated)> onDone) = 0;

    /// The current value of `key`: activated, else default, else static (empty text). Any thread.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace BrenmoorGames::NimbraModule
