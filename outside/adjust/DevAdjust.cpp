/*
 * Plays the Adjust server on the device: public calls hand their work to one worker thread, which
 * checks each tracked item, logs it, queues it and later answers it through the app's callbacks.
 * An accepted item goes from Take through DeliverLater to Deliver, and leaves the queue only when
 * Deliver finds the SDK online. The device record is settled in the constructor, before the worker
 * gets any task, so its id and attribution can be read from other threads without a lock.
 * Callbacks, scheduled ids and remembered deduplication ids belong to the worker, while the
 * started, attributed and offline flags are atomic because both sides use them.
 */
#include "outside/adjust/DevAdjust.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/io/FileText.h"
#include "engine/io/Utf8.h"
#include "engine/platform/PlatformLog.h"
#include "outside/adjust/AdjustEventRules.h"
#include "outside/eventlog/EventLog.h"

namespace outside {
namespace {

using namespace BrenmoorGames::TallioModule;

constexpr const char* kDeviceFile = "device.json";
constexpr const char* kQueueFile = "queue.jsonl";
// Stands in for the event token on queued ad revenue; Deliver compares against it to leave
// onEventSuccess to events.
constexpr const char* kAdRevenueName = "ad_revenue";

/// Writes a field list out as a JSON object, the way ReadFields reads it back.
struct JsonWriter {
    nlohmann::json& json;

    template <class T>
    void Field(std::string_view name, T& value) {
        // A described struct becomes a nested object: the assignment returns the new element
        // itself, so inner writes straight into the parent. For AdjustDevice, "attribution" nests
        // this way while "adid" is stored as a plain value.
        if constexpr (engine::Describable<T>) {
            JsonWriter inner{json[std::string(name)] = nlohmann::json::object()};
            value.Describe(inner);
        } else {
            json[std::string(name)] = value;
        }
    }
};

// Text from the app may hold invalid UTF-8, on which nlohmann's dump() throws by default, so it is
// escaped before it goes into JSON or a log line.
std::string Shown(std::string_view text) { return engine::Utf8::EscapeInvalid(text); }

nlohmann::json ParametersJson(const AdjustParameters& parameters) {
    auto json = nlohmann::json::object();
    for (const auto& [key, value] : parameters) json[Shown(key)] = Shown(value);
    return json;
}

// Draws 32 hexadecimal digits of 4 bits each, 128 bits in all; the same engine state gives the
// same id, so a seeded run can be repeated.
std::string NewAdid(std::mt19937_64& random) {
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string adid;
    for (int i = 0; i < 32; ++i) adid += "0123456789abcdef"[digit(random)];
    return adid;
}

// Drops the fraction of a second and formats in UTC: 90.9 gives "1970-01-01T00:01:30Z".
std::string Timestamp(double epochSeconds) {
    const auto seconds = static_cast<std::time_t>(epochSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

}  // namespace

DevAdjust::DevAdjust(const OutsideProfiles& profiles, EventLog* eventLog)
    : DevAdjust(profiles.Read<AdjustProfile>(kSdk), profiles.seed().EngineFor("AdjustSdk"), profiles.clock(),
                profiles.dataFolder(), eventLog) {}

// An empty data folder must stay an empty path: joining kFolder to it would yield a relative path
// and write into the working directory. Members are built in the header's order, so folder_ has to
// stay declared before queue_, which derives its file from it.
DevAdjust::DevAdjust(AdjustProfile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock,
                     const std::filesystem::path& dataFolder, EventLog* eventLog)
    : profile_(std::move(profile)),
      random_(std::move(random)),
      folder_(dataFolder.empty() ? dataFolder : dataFolder / kFolder),
      eventLog_(eventLog),
      queue_(folder_.empty() ? folder_ : folder_ / kQueueFile, kTag),
      worker_(kTag, std::move(clock)) {
    random_.With([this](std::mt19937_64& engine) { LoadOrCreateDevice(engine); });
}

DevAdjust::~DevAdjust() { worker_.RunDue(); }

// Takes the stored record or makes a new one. Memory-only mode is treated as a missing file, so it
// gets a new device without an error being logged.
void DevAdjust::LoadOrCreateDevice(std::mt19937_64& random) {
    const auto file = folder_ / kDeviceFile;
    const engine::FileText text = folder_.empty() ? engine::FileText{.text = {}, .missing = true, .problem = {}}
                                                  : engine::FileText::Read(file);
    if (!text.missing) {
        const auto json = nlohmann::json::parse(text.text.value_or(""), nullptr, false);
        AdjustDevice read;
        // Strict on purpose: a single problem reported by ReadFields, or an empty id, rejects the
        // whole record, and reading into a local keeps device_ untouched until it is accepted.
        const bool readable = json.is_object() && engine::ReadFields(json, read).empty() && !read.adid.empty();
        if (readable) {
            device_ = std::move(read);
            return;
        }
        // Kept for a look; the new record takes its place.
        std::string kept;
        // Failing to set the file aside must not stop the start; the message then just lacks the
        // part about where it was kept.
        try {
            kept = "; kept it as " + engine::SetAside(file).string();
        } catch (const std::filesystem::filesystem_error&) {
        }
        engine::LogError(kTag, "the device record " + file.string() + " cannot be read; this install starts afresh (" +
                                   (text.text ? "it is no device record" : text.problem) + kept + ")");
    }
    // The profile's attribution is copied only here, so changing the profile later does not alter
    // an install that already has a record.
    device_ = {.adid = NewAdid(random), .attribution = profile_.attribution, .deduplicationIds = {}};
    engine::LogInfo(kTag, "a new install: device id " + device_.adid);
    SaveDevice();
}

void DevAdjust::SaveDevice() {
    if (folder_.empty()) return;
    nlohmann::json json = nlohmann::json::object();
    JsonWriter writer{json};
    device_.Describe(writer);
    std::error_code error;
    // The result is not checked here: without the folder the open below fails, and that is logged.
    std::filesystem::create_directories(folder_, error);
    const auto file = folder_ / kDeviceFile;
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    // The record stays whole: a new one replaces it only once written.
    if (!(std::ofstream(temporary, std::ios::binary | std::ios::trunc) << json.dump(2) << '\n')) {
        engine::LogError(kTag, "cannot write the device record " + temporary.string());
        return;
    }
    // The stream above was a temporary and closed at the end of its condition, so the file is
    // complete and closed before it is renamed.
    std::filesystem::rename(temporary, file, error);
    if (error) engine::LogError(kTag, "cannot replace the device record " + file.string() + ": " + error.message());
}

AdjustAttribution DevAdjust::Attribution() const {
    const auto& record = device_.attribution;
    return {.trackerToken = record.trackerToken,
            .trackerName = record.trackerName,
            .network = record.network,
            .campaign = record.campaign,
            .adgroup = record.adgroup,
            .creative = record.creative,
            .clickLabel = record.clickLabel,
            .adid = device_.adid,
            .costType = {},
            .costAmount = std::nullopt,
            .costCurrency = {}};
}

void DevAdjust::Log(const std::string& text) {
    engine::PlatformLog::Write(engine::LogSeverity::Debug, kTag, text);
    // IsCurrent comes first because forwardLog_ and callbacks_ may be read on the worker only; on
    // another thread the text goes to the platform log alone.
    if (worker_.IsCurrent() && forwardLog_ && callbacks_.onLog) callbacks_.onLog(text);
}

void DevAdjust::Start(AdjustConfig config) {
    // The exchange tests and sets in one step, so of two threads calling at once only one gets
    // through.
    if (started_.exchange(true)) {
        engine::LogWarning(kTag, "started a second time; ignored");
        return;
    }
    engine::LogInfo(kTag, fmt::format("started with app token {} in the {} environment; device id {}", config.appToken,
                                      config.environment == AdjustEnvironment::Sandbox ? "sandbox" : "production",
                                      device_.adid));
    // The lambda is mutable so that the callbacks can be moved out of its config. Posting rather
    // than assigning keeps them on the worker, ahead of items tracked after this task was posted.
    worker_.Post([this, config = std::move(config)]() mutable {
        callbacks_ = std::move(config.callbacks);
        forwardLog_ = config.logLevel <= AdjustLogLevel::Info;
        // Items left by an earlier run are still in the queue file; they get a new delivery time
        // here.
        for (const auto& item : queue_.Pending()) DeliverLater(item.id);
        worker_.PostAfter(random_.Draw(profile_.attributionLatency), [this, launch = config.launchDeferredDeeplink] {
            // Set before the callback, so GetAttribution already answers when called from inside
            // it.
            attributed_ = true;
            Log("attribution: " + device_.attribution.network + " / " + device_.attribution.trackerName);
            if (callbacks_.onAttributionChanged) callbacks_.onAttributionChanged(Attribution());
            if (!profile_.deferredDeeplink.empty() && callbacks_.onDeferredDeeplink) {
                Log("deferred deep link " + profile_.deferredDeeplink + (launch ? "" : " (not opened: launching is off)"));
                callbacks_.onDeferredDeeplink(profile_.deferredDeeplink);
            }
        });
    });
}

void DevAdjust::TrackEvent(AdjustEvent event) {
    // Taken on the caller's thread, like the time below: an event tracked before Start is refused
    // even if the worker reaches it after Start.
    const bool started = started_;
    worker_.Post([this, event = std::move(event), time = EventLog::Now(), started] {
        nlohmann::json parameters = {{"callbackParameters", ParametersJson(event.callbackParameters)},
                                     {"partnerParameters", ParametersJson(event.partnerParameters)}};
        if (event.revenue) {
            parameters["revenue"] = event.revenue->amount;  // not finite: null, and refused below
            parameters["currency"] = Shown(event.revenue->currency);
        }
        if (!event.deduplicationId.empty()) parameters["deduplicationId"] = Shown(event.deduplicationId);
        if (!event.callbackId.empty()) parameters["callbackId"] = Shown(event.callbackId);
        std::string rejection =
            started ? AdjustEventRules::CheckEvent(event, device_.deduplicationIds) : "The SDK is not started";
        // Only accepted events enter the list, and it is saved at once so that a restart still
        // knows them. With ten ids remembered, an eleventh is appended and the oldest dropped.
        if (rejection.empty() && !event.deduplicationId.empty()) {
            device_.deduplicationIds.push_back(event.deduplicationId);
            if (device_.deduplicationIds.size() > AdjustEventRules::kRememberedDeduplicationIds)
                device_.deduplicationIds.erase(device_.deduplicationIds.begin());
            SaveDevice();
        }
        Take(Shown(event.token), std::move(parameters), std::move(rejection), time);
    });
}

void DevAdjust::TrackAdRevenue(AdjustAdRevenue adRevenue) {
    const bool started = started_;
    worker_.Post([this, adRevenue = std::move(adRevenue), time = EventLog::Now(), started] {
        nlohmann::json parameters = {{"source", Shown(adRevenue.source)},
                                     {"revenue", adRevenue.revenue},
                                     {"currency", Shown(adRevenue.currency)},
                                     {"network", Shown(adRevenue.network)},
                                     {"adUnit", Shown(adRevenue.adUnit)},
                                     {"placement", Shown(adRevenue.placement)},
                                     {"callbackParameters", ParametersJson(adRevenue.callbackParameters)},
                                     {"partnerParameters", ParametersJson(adRevenue.partnerParameters)}};
        Take(kAdRevenueName, std::move(parameters),
             started ? AdjustEventRules::CheckAdRevenue(adRevenue) : "The SDK is not started", time);
    });
}

// Accepted and refused items both reach the event log; only accepted ones go on to the queue.
void DevAdjust::Take(std::string name, nlohmann::json parameters, std::string rejection, double time) {
    if (eventLog_)
        eventLog_->Append({.time = time, .service = kService, .name = name, .parameters = parameters.dump(),
                           .rejection = rejection});
    if (!rejection.empty()) {
        engine::LogWarning(kTag, fmt::format("{} not tracked: {}", name, rejection));
        if (callbacks_.onEventFailure)
            callbacks_.onEventFailure({.message = rejection, .timestamp = Timestamp(time), .adid = device_.adid,
                                       .eventToken = name, .callbackId = parameters.value("callbackId", ""),
                                       .jsonResponse = {}, .willRetry = false});
        return;
    }
    Log(fmt::format("tracking {} {}", name, parameters.dump()));
    // Added after the event log entry, which has fields of its own for them. The queue keeps
    // nothing but this payload, so Deliver needs both in it to answer after a restart.
    parameters["name"] = name;
    parameters["time"] = time;
    DeliverLater(queue_.Add(std::move(parameters)));
}

void DevAdjust::DeliverLater(std::uint64_t id) {
    // Offline, items wait in the queue; going online schedules them.
    if (offline_ || !scheduled_.insert(id).second) return;
    worker_.PostAfter(random_.Draw(profile_.tracking), [this, id] { Deliver(id); });
}

void DevAdjust::Deliver(std::uint64_t id) {
    // Erased before the offline test, so an item whose timer fires offline can be scheduled again
    // later; until then it stays in the queue.
    scheduled_.erase(id);
    if (offline_) return;
    const auto pending = queue_.Pending();
    const auto item = std::ranges::find(pending, id, &DeliveryQueue::Item::id);
    if (item == pending.end()) return;
    queue_.Delivered(id);
    const auto& payload = item->payload;
    // The payload may come from a file written by an earlier run, so its shape is checked; a
    // missing or non-text value reads as empty.
    const auto text = [&](const char* key) {
        const auto found = payload.is_object() ? payload.find(key) : payload.end();
        return found != payload.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    // Success reports the time of tracking, not of delivery: an event tracked at 90 and delivered
    // an hour later still says 00:01:30.
    const double time = payload.is_object() && payload.contains("time") && payload["time"].is_number()
                            ? payload["time"].get<double>()
                            : EventLog::Now();
    const std::string name = text("name");
    Log(name + " tracked");
    if (name != kAdRevenueName && callbacks_.onEventSuccess) {
        const nlohmann::json response = {{"adid", device_.adid}, {"timestamp", Timestamp(time)}};
        callbacks_.onEventSuccess({.message = "Event tracked", .timestamp = Timestamp(time), .adid = device_.adid,
                                   .eventToken = name, .callbackId = text("callbackId"),
                                   .jsonResponse = response.dump(), .willRetry = false});
    }
}

void DevAdjust::SetOfflineMode(bool offline) {
    // exchange returns the former state, so repeating the current mode neither logs nor schedules.
    // Going offline posts nothing, since Deliver checks the flag when a timer fires.
    if (offline_.exchange(offline) == offline) return;
    engine::LogInfo(kTag, offline ? "offline: tracked items wait" : "online: sending what waited");
    if (!offline)
        worker_.Post([this] {
            for (const auto& item : queue_.Pending()) DeliverLater(item.id);
        });
}

void DevAdjust::OnPause() { engine::PlatformLog::Write(engine::LogSeverity::Debug, kTag, "paused"); }
void DevAdjust::OnResume() { engine::PlatformLog::Write(engine::LogSeverity::Debug, kTag, "resumed"); }

void DevAdjust::SetDeviceToken(std::string token) {
    engine::LogInfo(kTag, "push token for uninstall tracking: " + Shown(token));
}

void DevAdjust::AppWillOpenUrl(std::string url) { engine::LogInfo(kTag, "opened with the deep link " + Shown(url)); }

// Empty until Start, although the id exists from construction; installAdid gives it regardless.
std::string DevAdjust::GetAdid() const { return started_ ? device_.adid : std::string(); }

std::optional<AdjustAttribution> DevAdjust::GetAttribution() const {
    if (!attributed_) return std::nullopt;
    return Attribution();
}

}  // namespace outside
