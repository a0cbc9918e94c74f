#include "outside/firebase/DevRemoteConfig.h"

#include <variant>

#include <fmt/format.h>

#include "outside/firebase/FirebaseTag.h"

namespace outside {
namespace {

using BrenmoorGames::NimbraModule::ConfigValue;
using BrenmoorGames::NimbraModule::DefaultValue;
using BrenmoorGames::NimbraModule::ValueSource;
using BrenmoorGames::Toolkin::TaskOutcome;

/// The SDK keeps every value as text, as the server sends it.
std::string AsText(const DefaultValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else return fmt::format("{}", v);
        },
        value);
}

}  // namespace

DevRemoteConfig::DevRemoteConfig(FirebaseProfile::RemoteConfig profile, RemoteConfigTemplate serverTemplate,
                                 SdkWorker& worker, SdkRandom& random)
    : profile_(std::move(profile)), template_(std::move(serverTemplate)), worker_(worker), random_(random) {
    device_.country = profile_.country;
    device_.language = profile_.language;
    device_.percentile = random_.With([](std::mt19937_64& e) { return std::uniform_real_distribution<double>(0, 100)(e); });
}

void DevRemoteConfig::SetConfigSettingsAsync(BrenmoorGames::NimbraModule::ConfigSettings settings, Completion onDone) {
    LogFirebase(fmt::format("remote config: set config settings (fetch time-out {} ms, minimum fetch interval {} ms)",
                            settings.fetchTimeoutInMilliseconds, settings.minimumFetchIntervalInMilliseconds));
    {
        std::lock_guard lock(mutex_);
        settings_ = settings;
    }
    worker_.Post([onDone = std::move(onDone)] { onDone(TaskOutcome::Completed()); });
}

void DevRemoteConfig::SetDefaultsAsync(std::map<std::string, DefaultValue> defaults, Completion onDone) {
    LogFirebase(fmt::format("remote config: set {} defaults", defaults.size()));
    worker_.Post([this, defaults = std::move(defaults), onDone = std::move(onDone)] {
        {
            std::lock_guard lock(mutex_);
            defaults_.clear();
            for (const auto& [key, value] : defaults) defaults_[key] = AsText(value);
        }
        onDone(TaskOutcome::Completed());
    });
}

void DevRemoteConfig::FetchAsync(std::uint64_t cacheExpirationInMilliseconds, Completion onDone) {
    const auto now = Clock::now();
    std::uint64_t timeoutMs = 0;
    bool cached = false;
    {
        std::lock_guard lock(mutex_);
        timeoutMs = settings_.fetchTimeoutInMilliseconds;
        cached = lastFetch_ && now - *lastFetch_ < std::chrono::milliseconds(cacheExpirationInMilliseconds);
    }
    if (cached) {
        LogFirebase(fmt::format("remote config: fetch (cache expiration {} ms); the last fetch is still fresh",
                                cacheExpirationInMilliseconds));
        worker_.Post([onDone = std::move(onDone)] { onDone(TaskOutcome::Completed()); });
        return;
    }
    const double latency = random_.Draw(profile_.latency);
    const double timeout = static_cast<double>(timeoutMs) / 1000.0;
    if (latency > timeout) {
        LogFirebase(fmt::format("remote config: fetch; the server takes {:.2f} s, so it times out after {:.2f} s",
                                latency, timeout));
        worker_.PostAfter(timeout, [onDone = std::move(onDone)] {
            onDone(TaskOutcome::Faulted("The fetch timed out"));
        });
        return;
    }
    if (!profile_.fetchFault.empty()) {
        LogFirebase(fmt::format("remote config: fetch; fails in {:.2f} s: {}", latency, profile_.fetchFault));
        worker_.PostAfter(latency, [this, onDone = std::move(onDone)] { onDone(TaskOutcome::Faulted(profile_.fetchFault)); });
        return;
    }
    LogFirebase(fmt::format("remote config: fetch from the server template; answers in {:.2f} s", latency));
    worker_.PostAfter(latency, [this, onDone = std::move(onDone)] {
        {
            std::lock_guard lock(mutex_);
            fetched_ = template_.ValuesFor(device_);
            lastFetch_ = Clock::now();
        }
        onDone(TaskOutcome::Completed());
    });
}

void DevRemoteConfig::ActivateAsync(std::function<void(TaskOutcome, bool)> onDone) {
    LogFirebase("remote config: activate");
    worker_.Post([this, onDone = std::move(onDone)] {
        bool activated = false;
        {
            std::lock_guard lock(mutex_);
            if (fetched_ && *fetched_ != active_) {
                active_ = *fetched_;
                activated = true;
            }
        }
        onDone(TaskOutcome::Completed(), activated);
    });
}

ConfigValue DevRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {"", ValueSource::StaticValue};
}

}  // namespace outside
