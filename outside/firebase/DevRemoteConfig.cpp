/*
 * Keeps remote config values in three stages: defaults, fetched values and active values. A fetch
 * takes a template from the package or over HTTP, works out its values for this device and stores
 * them as fetched; readers see them only once activation has copied them to the active map.
 * Completions run on the SDK's worker, while mutex_ guards the maps, settings and device shared
 * with other threads. With a data folder, the last template and the active values are kept in
 * files and loaded again by the constructor.
 */
#include "outside/firebase/DevRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/io/FileText.h"
#include "engine/core/World.h"
#include "engine/net/EndpointOverride.h"
#include "engine/net/WebRequests.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/firebase/FirebaseTag.h"

#ifndef WRAPLING_APP_VERSION
// Fallback for builds that define no version; it becomes the device's app version when the profile
// gives none.
#define WRAPLING_APP_VERSION "0.0.0"
#endif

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

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    engine::FileText text = engine::FileText::Read(file);
    // A missing file is normal on a first run and passes silently; only a file that exists but
    // cannot be read is logged. Callers get nullopt for both.
    if (!text.text && !text.missing)
        LogFirebase("remote config: cannot read " + file.string() + " (" + text.problem + "); it is left out");
    return std::move(text.text);
}

/// Written beside and renamed over, so a run cut short never leaves half a file.
bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    // A failure here is not tested on its own: the partial file then cannot be opened and the
    // write below returns false.
    std::filesystem::create_directories(file.parent_path(), error);
    const auto partial = file.string() + ".partial";
    {
        // Binary mode keeps the text byte for byte. The block closes the stream before the rename,
        // which Windows may refuse for an open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        // The flush brings out write errors such as a full disk while the old file is still
        // untouched.
        if (!(out << text) || !out.flush()) return false;
    }
    std::filesystem::rename(partial, file, error);
    return !error;
}

}  // namespace

DevRemoteConfig::DevRemoteConfig(FirebaseProfile::RemoteConfig profile, RemoteConfigTemplate packagedTemplate,
                                 std::string packagedText, SdkWorker& worker, SdkRandom& random,
                                 std::shared_ptr<OutsideClock> clock, std::filesystem::path dataFolder)
    : profile_(std::move(profile)),
      packaged_(std::move(packagedTemplate)),
      packagedText_(std::move(packagedText)),
      worker_(worker),
      random_(random),
      clock_(std::move(clock)),
      folder_(dataFolder.empty() ? dataFolder : dataFolder / kFolder) {
    device_.country = profile_.country;
    device_.language = profile_.language;
    device_.os = profile_.os;
    device_.appVersion = profile_.appVersion.empty() ? WRAPLING_APP_VERSION : profile_.appVersion;
    device_.userProperties = profile_.userProperties;
    // The device has to be complete, id included, before LoadLastFetched, which works out the
    // template's values for it.
    device_.installationId = LoadOrCreateInstallationId();
    LoadLastFetched();
    LoadActive();
}

std::string DevRemoteConfig::LoadOrCreateInstallationId() {
    // An id from the profile wins over a kept one and is not written to the folder.
    if (!profile_.installationId.empty()) return profile_.installationId;
    const auto file = folder_ / kInstallationIdFile;
    // An empty file counts as no id, so a new one is drawn and written over it.
    if (!folder_.empty())
        if (auto kept = ReadFile(file); kept && !kept->empty()) return *kept;
    // Two 64-bit draws, each padded to 16 hex digits, give 32 characters; a draw of 255 prints as
    // 00000000000000ff.
    const std::string id = random_.With([](std::mt19937_64& e) { return fmt::format("{:016x}{:016x}", e(), e()); });
    if (!folder_.empty() && !WriteFile(file, id))
        LogFirebase("remote config: cannot keep the installation id in " + file.string());
    return id;
}

void DevRemoteConfig::LoadLastFetched() {
    if (folder_.empty()) return;
    const auto file = folder_ / kTemplateFile;
    auto text = ReadFile(file);
    if (!text) return;
    try {
        // The values are worked out afresh from the template, so a changed country or language in
        // the profile counts at once. lastFetch_ stays unset, so these values never pass as fresh
        // and the first FetchAsync is not answered from them.
        fetched_ = RemoteConfigTemplate::Parse(*text, file.string()).ValuesFor(device_);
        LogFirebase("remote config: the template fetched last is back from " + file.string() +
                    "; activating takes its values");
    } catch (const ProfileError& e) {
        LogFirebase(std::string("remote config: the kept template is unusable and ignored: ") + e.what());
    }
}

void DevRemoteConfig::LoadActive() {
    if (folder_.empty()) return;
    const auto file = folder_ / kActiveFile;
    auto text = ReadFile(file);
    if (!text) return;
    // With exceptions off, broken text gives a discarded value, which is no object and so fails
    // the test below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    bool readable = json.is_object();
    // All values are checked before any is copied: one that is not a string rejects the whole
    // file, and active_ is never half filled.
    if (readable)
        for (const auto& [key, value] : json.items()) readable = readable && value.is_string();
    if (!readable) return LogFirebase("remote config: the kept active values in " + file.string() + " are unusable and ignored");
    for (const auto& [key, value] : json.items()) active_[key] = value.get<std::string>();
}

// Works on the map passed in and not on active_, so the caller can write to disk without holding
// mutex_.
void DevRemoteConfig::KeepActive(const std::map<std::string, std::string>& active) const {
    if (folder_.empty()) return;
    if (!WriteFile(folder_ / kActiveFile, nlohmann::json(active).dump(2)))
        LogFirebase("remote config: cannot keep the active values in " + (folder_ / kActiveFile).string());
}

RemoteConfigTemplate::Device DevRemoteConfig::device() const {
    // Returns a copy made under the lock, since SetUserProperty may change the device while the
    // worker evaluates a template.
    std::lock_guard lock(mutex_);
    return device_;
}

// Counts from the next template received; values already fetched are not worked out again.
void DevRemoteConfig::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    device_.userProperties[name] = value;
}

// An empty result tells FetchAsync to use the packaged template. A profile with both a URL and a
// server template goes to the network only when Sandbox() is true; with a URL alone it always
// resolves that URL.
std::string DevRemoteConfig::ServerAddress() const {
    if (profile_.serverUrl.empty()) return "";
    if (engine::EndpointOverride::Sandbox() || profile_.serverTemplate.empty())
        return engine::EndpointOverride::Resolve(profile_.serverUrl);
    return "";
}

std::optional<std::map<std::string, std::string>> DevRemoteConfig::Fetched() const {
    std::lock_guard lock(mutex_);
    return fetched_;
}

void DevRemoteConfig::SetConfigSettingsAsync(BrenmoorGames::NimbraModule::ConfigSettings settings, Completion onDone) {
    LogFirebase(fmt::format("remote config: set config settings (fetch time-out {} ms, minimum fetch interval {} ms)",
                            settings.fetchTimeoutInMilliseconds, settings.minimumFetchIntervalInMilliseconds));
    {
        // Stored before the call returns, so a fetch made right after it already follows the new
        // settings; only the completion waits for the worker.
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
            // The new set replaces the old one whole, so keys it lacks lose their default. This
            // happens on the worker: a GetValue right after the call may still see the old set.
            defaults_.clear();
            for (const auto& [key, value] : defaults) defaults_[key] = AsText(value);
        }
        onDone(TaskOutcome::Completed());
    });
}

// A sliding window over the request times, oldest first; the caller holds mutex_. With 5 fetches
// per 60 s and requests at 0, 1, 2, 3 and 4 s, one at 30 s is refused, while at 60 s the first has
// expired and a slot is free. Refused attempts are not recorded, so asking again does not lengthen
// the wait.
bool DevRemoteConfig::TakeRequestSlot(double now) {
    while (!requests_.empty() && now - requests_.front() >= profile_.throttle.windowSeconds) requests_.pop_front();
    if (static_cast<int>(requests_.size()) >= profile_.throttle.maxFetches) return false;
    requests_.push_back(now);
    return true;
}

// The checks run in a fixed order: freshness, throttle, scripted fault, HTTP, packaged template. A
// fetch answered as fresh uses no request slot, while one that fails by script or times out does.
void DevRemoteConfig::FetchAsync(std::uint64_t cacheExpirationInMilliseconds, Completion onDone) {
    const double now = clock_->Now();
    std::uint64_t timeoutMs = 0;
    {
        std::lock_guard lock(mutex_);
        timeoutMs = settings_.fetchTimeoutInMilliseconds;
        // The stricter of the two: a caller cannot make the SDK ask more often than its settings allow.
        const double fresh =
            static_cast<double>(std::max(cacheExpirationInMilliseconds, settings_.minimumFetchIntervalInMilliseconds)) / 1000.0;
        // With an expiration of 0 ms and a minimum interval of 12000 ms, a fetch 5 s after the
        // last one completes without a request. Only Received sets lastFetch_, so a failed fetch
        // does not hold back the next.
        if (lastFetch_ && fetched_ && now - *lastFetch_ < fresh) {
            LogFirebase(fmt::format("remote config: fetch (cache expiration {} ms); the last fetch, {:.2f} s ago, is "
                                    "still fresh, so no request goes out",
                                    cacheExpirationInMilliseconds, now - *lastFetch_));
            worker_.Post([onDone = std::move(onDone)] { onDone(TaskOutcome::Completed()); });
            return;
        }
        if (!TakeRequestSlot(now)) {
            // The next slot opens when the oldest request leaves the window: with a 60 s window
            // and the oldest 45 s ago, that is in 15 s.
            const double wait = profile_.throttle.windowSeconds - (now - requests_.front());
            LogFirebase(fmt::format("remote config: fetch throttled; {} requests within {:.0f} s, the next may go in "
                                    "{:.1f} s",
                                    requests_.size(), profile_.throttle.windowSeconds, wait));
            worker_.Post([onDone = std::move(onDone)] { onDone(TaskOutcome::Faulted(kThrottled)); });
            return;
        }
    }
    if (!profile_.fetchFault.empty()) {
        const double latency = random_.Draw(profile_.latency);
        LogFirebase(fmt::format("remote config: fetch; fails in {:.2f} s: {}", latency, profile_.fetchFault));
        worker_.PostAfter(latency, [this, onDone = std::move(onDone)] { onDone(TaskOutcome::Faulted(profile_.fetchFault)); });
        return;
    }
    if (!ServerAddress().empty()) return RequestOverHttp(timeoutMs, std::move(onDone));

    const double latency = random_.Draw(profile_.latency);
    const double timeout = static_cast<double>(timeoutMs) / 1000.0;
    // A latency of 3 s against a time-out of 2000 ms fails after 2 s, as a waiting client would
    // see it; a latency equal to the time-out still succeeds.
    if (latency > timeout) {
        LogFirebase(fmt::format("remote config: fetch; the server takes {:.2f} s, so it times out after {:.2f} s",
                                latency, timeout));
        worker_.PostAfter(timeout, [onDone = std::move(onDone)] { onDone(TaskOutcome::Faulted("The fetch timed out")); });
        return;
    }
    LogFirebase(fmt::format("remote config: fetch from the packaged server template; answers in {:.2f} s", latency));
    worker_.PostAfter(latency, [this, onDone = std::move(onDone)] {
        // Stored before the completion runs, so a caller that activates from there finds the new
        // values. Freshness counts from this answer, not from the request.
        Received(packaged_, packagedText_, clock_->Now());
        onDone(TaskOutcome::Completed());
    });
}

void DevRemoteConfig::RequestOverHttp(std::uint64_t timeoutMs, Completion onDone) {
    const std::string url = ServerAddress();
    // Requests belong to a World; without one the fetch still ends through its completion, as a
    // fault.
    if (!engine::World::HasCurrent()) {
        worker_.Post([onDone = std::move(onDone)] { onDone(TaskOutcome::Faulted("FetchFailed: no network")); });
        return;
    }
    LogFirebase("remote config: fetch from " + url);
    engine::WebRequest request{.url = url, .timeoutSeconds = static_cast<double>(timeoutMs) / 1000.0,
                               .maxResponseBytes = 1u << 20};
    // The answer arrives on the main thread; the SDK hands it on from its own, as the real one does.
    engine::WebRequests::Of(engine::World::Current())
        .Get(request, [this, url, alive = alive_.Watched(), onDone = std::move(onDone)](
                          const engine::WebResponse& response) mutable {
            // The request can outlive this object, so this test has to come before anything that
            // uses `this`.
            if (alive.expired()) return;
            if (!response.ok()) {
                // The same time-out text as in the simulated fetch, so callers see one message for
                // both.
                const std::string why = response.error == engine::WebError::Timeout ? "The fetch timed out"
                                                                                    : "FetchFailed: " + response.message;
                LogFirebase("remote config: fetch from " + url + " failed: " + response.message);
                worker_.Post([onDone = std::move(onDone), why] { onDone(TaskOutcome::Faulted(why)); });
                return;
            }
            try {
                // Parsing comes before onDone is moved into a job, so if it throws, the handler
                // below still has the completion to call. The values fetched earlier stay as they
                // are.
                auto parsed = RemoteConfigTemplate::Parse(response.body, url);
                worker_.Post([this, parsed = std::move(parsed), body = response.body, onDone = std::move(onDone)] {
                    Received(parsed, body, clock_->Now());
                    onDone(TaskOutcome::Completed());
                });
            } catch (const ProfileError& e) {
                LogFirebase(std::string("remote config: the server's template is unusable: ") + e.what());
                worker_.Post([onDone = std::move(onDone)] {
                    onDone(TaskOutcome::Faulted("FetchFailed: the server sent an unreadable template"));
                });
            }
        });
}

void DevRemoteConfig::Received(const RemoteConfigTemplate& serverTemplate, const std::string& text, double at) {
    // device() locks mutex_ itself, so it is called before the block that takes the lock.
    auto values = serverTemplate.ValuesFor(device());
    {
        std::lock_guard lock(mutex_);
        fetched_ = std::move(values);
        lastFetch_ = at;
    }
    // The file is written after the lock is released, so readers do not wait for the disk. It
    // holds the template's text rather than its values, which LoadLastFetched works out again.
    if (folder_.empty() || text.empty()) return;
    if (!WriteFile(folder_ / kTemplateFile, text))
        LogFirebase("remote config: cannot keep the fetched template in " + (folder_ / kTemplateFile).string());
}

void DevRemoteConfig::ActivateAsync(std::function<void(TaskOutcome, bool)> onDone) {
    LogFirebase("remote config: activate");
    // Goes through the worker like the fetched answers, so values are swapped in between jobs and
    // not during one.
    worker_.Post([this, onDone = std::move(onDone)] {
        std::optional<std::map<std::string, std::string>> activated;
        {
            std::lock_guard lock(mutex_);
            // Activating the same values again changes nothing and reports false, as does
            // activating before anything was fetched; the outcome is Completed either way.
            if (fetched_ && *fetched_ != active_) {
                active_ = *fetched_;
                // This copy lets KeepActive write the file once the lock is released.
                activated = active_;
            }
        }
        if (activated) KeepActive(*activated);
        onDone(TaskOutcome::Completed(), activated.has_value());
    });
}

ConfigValue DevRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // An active value hides the default of the same key even when it is empty. Values fetched but
    // not activated are not looked at, and an unknown key gives empty text marked StaticValue.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {"", ValueSource::StaticValue};
}

}  // namespace outside
