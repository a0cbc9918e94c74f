/*
 * Builds the text forms used in logs and reads the analytics event out of a notification's extra
 * data. Notification::ToString relies on the two FormatGeneral overloads for its date and spans.
 */
#include "sdk/notifications/Notification.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace BrenmoorGames::NotaraModule {

std::string FormatGeneral(LocalDateTime at) {
    using namespace std::chrono;
    const auto day = floor<days>(at);
    const year_month_day date{day};
    // Flooring to the day keeps this remainder from being negative, even for dates before 1970.
    const hh_mm_ss time{floor<seconds>(at - day)};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::string FormatGeneral(TimeSpan span) {
    using namespace std::chrono;
    const bool negative = span < TimeSpan::zero();
    // The split is done on the magnitude and the sign is printed once in front: -90061 seconds is
    // one day plus 3661 seconds and gives "-1:01:01:01.0000000". The fraction is constant because
    // TimeSpan holds whole seconds.
    const TimeSpan magnitude = negative ? -span : span;
    const auto wholeDays = floor<days>(magnitude);
    const hh_mm_ss time{magnitude - wholeDays};
    return fmt::format("{}{}:{:02}:{:02}:{:02}.0000000", negative ? "-" : "", wholeDays.count(), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::string Notification::ToString() const {
    // An unset span prints as nothing after its label, which tells it apart from a zero span.
    auto span = [](const std::optional<TimeSpan>& value) { return value ? FormatGeneral(*value) : std::string(); };
    return fmt::format(
        "ID: {}\nTitle: {}\nSubtitle: {}\nBody: {}\nSmallIcon: {}\nLargeIcon: {}\nShowInForeground: {}\n"
        "DeliveryDate: {}\nRepeatInterval: {}\nDeliveryInterval: {}\nExtraData: {}",
        Id, Title, Subtitle, Body, SmallIcon, LargeIcon, ShowInForeground ? "True" : "False", FormatGeneral(DeliveryDate),
        span(RepeatInterval), span(DeliveryInterval), ExtraData);
}

Notification::NotificationEventData Notification::NotificationEventData::Parse(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    NotificationEventData data;
    // A JSON null gives an event with an empty Name, which SendTapEvent drops silently. Other
    // values that are not objects make value() throw.
    if (json.is_null()) return data;
    data.Name = json.value("Name", std::string());
    // Missing or null Parameters leave the map empty. Values stay as JSON, so {"level": 3} is kept
    // as the number 3.
    if (auto parameters = json.find("Parameters"); parameters != json.end() && !parameters->is_null())
        for (const auto& [key, value] : parameters->get<nlohmann::json::object_t>()) data.Parameters.emplace(key, value);
    return data;
}

}  // namespace BrenmoorGames::NotaraModule
