#include "outside/firebase/DevFirebaseAnalytics.h"

#include <variant>

#include <fmt/format.h>

#include "outside/firebase/FirebaseTag.h"

namespace outside {

void DevFirebaseAnalytics::LogEvent(std::string name,
                                    std::vector<BrenmoorGames::TallioModule::AnalyticsParameter> parameters) {
    std::string text = "analytics: log event " + name + " {";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) text += ", ";
        text += parameters[i].name + ": ";
        std::visit(
            [&](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) text += "\"" + value + "\"";
                else text += fmt::format("{}", value);
            },
            parameters[i].value);
    }
    LogFirebase(text + "}");
}

void DevFirebaseAnalytics::SetUserProperty(std::string name, std::string value) {
    LogFirebase("analytics: set user property " + name + " = " + value);
    if (onUserProperty_) onUserProperty_(name, value);
}

void DevFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    LogFirebase(fmt::format("analytics: collection enabled {}", enabled));
}

void DevFirebaseAnalytics::SetUserId(std::string id) { LogFirebase("analytics: set user id " + id); }

}  // namespace outside
