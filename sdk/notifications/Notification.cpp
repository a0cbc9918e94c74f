/*
 * Renders notifications and their times as text and reads the analytics event out of a
 * notification's extra data. ToString builds on the two FormatGeneral overloads, one for dates and
 * one for spans. Parse is strict about JSON types but lets absent or null members keep their
 * defaults.
 */
#include "sdk/notifications/Notification.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace BrenmoorGames::NotaraModule {

std::string FormatGeneral(LocalDateTime at) {
    using namespace std::chrono;
    // The reading is already local, so it is split without any zone conversion. Fractions of a
    // second are dropped.
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(at - day)};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::string FormatGeneral(TimeSpan span) {
    using namespace std::chrono;
    const bool negative = span < TimeSpan::zero();
    // The sign is taken off first because floor rounds towards minus infinity: -90 seconds would
    // otherwise count as day -1. This way it prints as "-0:00:01:30.0000000".
    const TimeSpan magnitude = negative ? -span : span;
    const auto wholeDays = floor<days>(magnitude);
    const hh_mm_ss time{magnitude - wholeDays};
    return fmt::format("{}{}:{:02}:{:02}:{:02}.0000000", negative ? "-" : "", wholeDays.count(), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::string Notification::ToString() const {
    // An unset interval prints as nothing after its label.
    auto span = [](const std::optional<TimeSpan>& value) { return value ? FormatGeneral(*value) : std::string(); };
    return fmt::format(
        "ID: {}\nTitle: {}\nSubtitle: {}\nBody: {}\nSmallIcon: {}\nLargeIcon: {}\nShowInForeground: {}\n"
        "DeliveryDate: {}\nRepeatInterval: {}\nDeliveryInterval: {}\nExtraData: {}",
        Id, Title, Subtitle, Body, SmallIcon, LargeIcon, ShowInForeground ? "True" : "False", FormatGeneral(DeliveryDate),
        span(RepeatInterval), span(DeliveryInterval), ExtraData);
}

Notification::NotificationEventData Notification::NotificationEventData::Parse(const std::string& text) {
    // With exceptions switched off, malformed text yields a discarded value, which the next line
    // turns into an error that quotes the text.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) throw std::invalid_argument("the notification's data is not JSON: " + text);
    NotificationEventData data;
    // A JSON null counts as an event with no name and no parameters, not as an error.
    if (json.is_null()) return data;
    // Data written by hand or by an old build: say what is wrong, not where the reader tripped.
    auto refuse = [&](const char* what, const nlohmann::json& value, const char* expected) {
        // For {"Name":5} the message says that the data member "Name" is a number, not a string,
        // followed by the whole text.
        throw std::invalid_argument(fmt::format("the notification's data{} is {} {}, not {}: {}", what,
                                                value.is_array() || value.is_object() ? "an" : "a", value.type_name(),
                                                expected, text));
    };
    if (!json.is_object()) refuse("", json, "an object with \"Name\" and \"Parameters\"");
    if (auto name = json.find("Name"); name != json.end() && !name->is_null()) {
        if (!name->is_string()) refuse(" member \"Name\"", *name, "a string");
        data.Name = name->get<std::string>();
    }
    if (auto parameters = json.find("Parameters"); parameters != json.end() && !parameters->is_null()) {
        if (!parameters->is_object()) refuse(" member \"Parameters\"", *parameters, "an object");
        // Values stay as JSON of whatever type they have, nested ones included; only the container
        // is checked.
        for (const auto& [key, value] : parameters->items()) data.Parameters.emplace(key, value);
    }
    return data;
}

}  // namespace BrenmoorGames::NotaraModule
