/*
 * Each event is handed from the caller to the SDK's worker, where it is checked, logged, written
 * to the event log and, if accepted, queued. A second, delayed job on the same worker then takes
 * it out of the queue as delivered. User properties, the collection switch and the user id skip
 * the worker and act at once on the calling thread. Events left in the queue by an earlier run
 * join the same path at the delayed job.
 */
#include "outside/firebase/DevFirebaseAnalytics.h"

#include <variant>

#include <fmt/format.h>

#include "engine/io/Utf8.h"
#include "outside/eventlog/EventLog.h"
#include "outside/firebase/FirebaseAnalyticsRules.h"
#include "outside/firebase/FirebaseTag.h"

namespace outside {
namespace {

using BrenmoorGames::TallioModule::AnalyticsParameter;

// Texts that are not UTF-8 show their odd bytes as escapes: JSON and the log take UTF-8 only.
// In the order sent, as the console shows them.
nlohmann::ordered_json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
    auto json = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters) {
        // Two parameters with the same name share one slot: the later value wins and keeps the
        // first one's place.
        auto& slot = json[engine::Utf8::EscapeInvalid(parameter.name)];
        std::visit(
            [&](const auto& value) {
                // Only strings need escaping; dump() throws on text that is not UTF-8, so an
                // unescaped value would end the worker's job there.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                    slot = engine::Utf8::EscapeInvalid(value);
                else
                    slot = value;  // a NaN or infinity becomes null
            },
            parameter.value);
    }
    return json;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += "; ";
        text += item;
    }
    return text;
}

}  // namespace

DevFirebaseAnalytics::DevFirebaseAnalytics(FirebaseProfile::Analytics profile, SdkWorker& worker, SdkRandom& random,
                                           const std::filesystem::path& dataFolder, EventLog* eventLog)
    : profile_(std::move(profile)),
      worker_(worker),
      random_(random),
      eventLog_(eventLog),
      queue_(dataFolder.empty() ? dataFolder : dataFolder / kQueueFile, std::string(kFirebaseTag)) {}

void DevFirebaseAnalytics::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    // The checks and the disk are the worker's: the caller's frame only hands the event over.
    worker_.Post([this, name = std::move(name), parameters = std::move(parameters), time = EventLog::Now(),
                  collecting = collectionEnabled_]() mutable {
        // The lambda is mutable so that these moves really move; const captures would be copied.
        Take(std::move(name), std::move(parameters), time, collecting);
    });
}

void DevFirebaseAnalytics::Take(std::string name, std::vector<AnalyticsParameter> parameters, double time,
                                bool collecting) {
    const std::string shownName = engine::Utf8::EscapeInvalid(name);
    // Built before the check takes the parameters by move, so the row shows the event as sent,
    // including parameters dropped later.
    LoggedEvent row{.time = time, .service = kService, .name = shownName, .parameters = ParametersJson(parameters).dump()};
    // With collection off the rules are not run at all: the event counts as rejected, so it is
    // never queued but still gets its row.
    auto check = collecting ? FirebaseAnalyticsRules::CheckEvent(name, std::move(parameters))
                                    : FirebaseAnalyticsRules::EventCheck{.rejection = "analytics collection is disabled"};
    row.rejection = check.rejection;
    row.notes = check.dropped.empty() ? std::string() : "dropped " + Joined(check.dropped);
    if (!check.rejection.empty()) {
        engine::LogWarning(kFirebaseTag, fmt::format("analytics: event {} rejected: {}", shownName, check.rejection));
    } else {
        for (const auto& dropped : check.dropped)
            engine::LogWarning(kFirebaseTag, fmt::format("analytics: event {}: dropped parameter {}", shownName, dropped));
        const nlohmann::ordered_json kept = ParametersJson(check.kept);
        LogFirebase(fmt::format("analytics: log event {} {}", shownName, kept.dump()));
        // Add runs before the delivery is scheduled, so the event is already in the queue while
        // its upload is pending.
        DeliverLater(queue_.Add({{"name", name}, {"parameters", kept}}), name);
    }
    if (eventLog_) eventLog_->Append(std::move(row));
}

void DevFirebaseAnalytics::DeliverLater(std::uint64_t id, std::string name) {
    // Each event draws its own delay, so deliveries can overtake each other: with draws of 2 s and
    // 0.5 s, the second event goes first.
    worker_.PostAfter(random_.Draw(profile_.upload), [this, id, name = std::move(name)] {
        queue_.Delivered(id);
        LogFirebase(fmt::format("analytics: event {} delivered", name));
    });
}

// Pending also lists events accepted in this run, so a call after the first LogEvent would
// schedule those twice.
void DevFirebaseAnalytics::ResumeDeliveries() {
    for (auto& item : queue_.Pending()) {
        // A payload that is no object, or has no text under "name", is still delivered, as
        // "(unnamed)", rather than staying queued for good.
        const auto name = item.payload.is_object() ? item.payload.find("name") : item.payload.end();
        DeliverLater(item.id, name != item.payload.end() && name->is_string() ? name->get<std::string>() : "(unnamed)");
    }
}

void DevFirebaseAnalytics::SetUserProperty(std::string name, std::string value) {
    const bool known = userProperties_.contains(name);
    // Replacing a property must not count as adding one: with 3 set, a known name passes 2 and a
    // new name passes 3.
    const std::size_t others = userProperties_.size() - (known ? 1 : 0);
    if (const std::string problem = FirebaseAnalyticsRules::CheckUserProperty(name, value, others); !problem.empty()) {
        engine::LogWarning(kFirebaseTag, "analytics: user property " + engine::Utf8::EscapeInvalid(name) +
                                             " not set: " + problem);
        // A refused value leaves the old one in place, and the listener hears nothing.
        return;
    }
    LogFirebase("analytics: set user property " + name + " = " + value);
    // An empty value removes the property; the listener is still told, with the empty text.
    if (value.empty()) userProperties_.erase(name);
    else
        userProperties_[name] = value;
    if (onUserProperty_) onUserProperty_(name, value);
}

void DevFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    LogFirebase(fmt::format("analytics: collection enabled {}", enabled));
}

void DevFirebaseAnalytics::SetUserId(std::string id) {
    LogFirebase("analytics: set user id " + engine::Utf8::EscapeInvalid(id));
}

}  // namespace outside
