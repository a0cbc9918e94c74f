/*
 * Plays a start that ends as the profile says and serves the profile's configuration texts once it
 * has succeeded. Start draws the delay on the caller's thread and leaves the outcome to the
 * worker, which sets the started flag under the mutex and then reports. The typed getters share
 * one lookup that reads this flag, so before a successful start they give the caller's default.
 */
#include "outside/admost/DevAdmost.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"
#include "sdk/remoteconfig/outside/ConfigValue.h"

namespace outside {
namespace {

void Log(std::string_view text) { engine::PlatformLog::Write(engine::LogSeverity::Debug, DevAdmost::kTag, text); }

BrenmoorGames::NimbraModule::ConfigValue Text(const std::string& text) { return {text}; }

}  // namespace

DevAdmost::DevAdmost(const OutsideProfiles& profiles)
    : DevAdmost(profiles.Read<Profile>(kSdk), profiles.seed().EngineFor(kSdk), profiles.clock()) {}

DevAdmost::DevAdmost(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock)
    : profile_(std::move(profile)), random_(std::move(random)), worker_(kTag, std::move(clock)) {}

void DevAdmost::Start(BrenmoorGames::Toolkin::AdmostStartConfig config, InitializedHandler onInitialized) {
    const double latency = random_.Draw(profile_.latency);
    Log(fmt::format("asked to start: app id \"{}\", child user {}, user consent {}, subject to GDPR {}, subject to "
                    "CCPA {}, Huawei app {}, API over HTTPS {}; {} in {:.2f} s",
                    config.appId, config.userChild, config.userConsent, config.subjectToGdpr, config.subjectToCcpa,
                    config.isHuaweiApp, config.isApiHttps, profile_.initSuccess ? "succeeds" : "fails", latency));
    worker_.PostAfter(latency, [this, onInitialized = std::move(onInitialized)] {
        {
            // The flag is set before the handler runs, so the handler can already read remote
            // values. The lock ends first because such a read takes the same mutex, which is not
            // recursive.
            std::lock_guard lock(mutex_);
            started_ = profile_.initSuccess;
        }
        onInitialized(profile_.initSuccess, profile_.initSuccess ? "" : profile_.errorMessage);
    });
}

const std::string* DevAdmost::Remote(const std::string& key) const {
    bool started = false;
    {
        std::lock_guard lock(mutex_);
        started = started_;
    }
    // The lock covers the flag alone: profile_ does not change after construction, so the map
    // needs none and the returned pointer stays valid as long as this object.
    auto it = profile_.remoteConfig.find(key);
    const std::string* remote = started && it != profile_.remoteConfig.end() ? &it->second : nullptr;
    Log(fmt::format("remote config: read {}: {}", key,
                    remote ? "\"" + *remote + "\"" : started ? "no remote value" : "not started, no remote value"));
    return remote;
}

bool DevAdmost::GetBool(const std::string& key, bool defaultValue) const {
    const std::string* remote = Remote(key);
    // A text that does not read as a boolean gives the default, as a missing key does.
    return remote ? Text(*remote).BooleanValue().value_or(defaultValue) : defaultValue;
}

std::int64_t DevAdmost::GetLong(const std::string& key, std::int64_t defaultValue) const {
    const std::string* remote = Remote(key);
    return remote ? Text(*remote).LongValue().value_or(defaultValue) : defaultValue;
}

double DevAdmost::GetDouble(const std::string& key, double defaultValue) const {
    const std::string* remote = Remote(key);
    return remote ? Text(*remote).DoubleValue().value_or(defaultValue) : defaultValue;
}

std::string DevAdmost::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* remote = Remote(key);
    // An empty remote text still counts as a value and is returned instead of the default.
    return remote ? *remote : defaultValue;
}

void DevAdmost::SetAdjustUserId(std::string adid) { Log("attribution: set Adjust user id " + adid); }

}  // namespace outside
