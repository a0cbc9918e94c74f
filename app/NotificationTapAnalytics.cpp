/*
 * Carries a tapped notification's event over to the analytics module: the name can be looked up in
 * the configured event table, and the JSON parameters are converted to analytics values before
 * they go to one service. Without a configuration no event is known, and without the service a
 * send does nothing. The send methods do not look the name up themselves; that is left to the
 * caller.
 */
#include "app/NotificationTapAnalytics.h"

#include "sdk/analytics/IAdjustAnalyticsService.h"
#include "sdk/analytics/IFirebaseAnalyticsService.h"
#include "sdk/analytics/Tallio.h"

#include <cstdint>

namespace app {
namespace {
using namespace BrenmoorGames::TallioModule;

// JSON numbers keep their kind; arrays and objects travel as their JSON text.
AnalyticsParameters Converted(const NotificationTapAnalytics::Parameters& parameters) {
    AnalyticsParameters converted;
    for (const auto& [key, value] : parameters) {
        // The order of the tests matters, since nlohmann also counts unsigned numbers as integers:
        // 5 becomes an int64_t, while 9223372036854775808, one above INT64_MAX, keeps its value as
        // a uint64_t.
        AnalyticsValue& to = converted[key];
        if (value.is_null()) to = std::monostate{};
        else if (value.is_boolean()) to = value.get<bool>();
        else if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) to = value.get<std::uint64_t>();
        else if (value.is_number_integer()) to = value.get<std::int64_t>();
        else if (value.is_number_float()) to = value.get<double>();
        else if (value.is_string()) to = value.get<std::string>();
        else to = value.dump();
    }
    return converted;
}
}  // namespace

bool NotificationTapAnalytics::HasEvent(const std::string& name) const {
    const TallioConfig* config = Tallio::Config();
    return config && config->events.contains(name);
}

void NotificationTapAnalytics::SendAdjustEvent(const std::string& name, const Parameters& parameters) {
    if (auto* adjust = Tallio::Service<IAdjustAnalyticsService>()) adjust->SendCustom(name, Converted(parameters));
}

void NotificationTapAnalytics::SendFirebaseEvent(const std::string& name, const Parameters& parameters) {
    if (auto* firebase = Tallio::Service<IFirebaseAnalyticsService>()) firebase->SendCustom(name, Converted(parameters));
}

}  // namespace app
