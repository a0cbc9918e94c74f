#pragma once
// What Firebase Analytics refuses, as the real service does, so a tester learns it before
// the events reach the console: event and parameter names, reserved names and prefixes,
// the parameter count, and the lengths of values and user properties.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/outside/AnalyticsParameter.h"

namespace outside {

class FirebaseAnalyticsRules {
public:
    static constexpr std::size_t kMaxEventNameLength = 40;
    static constexpr std::size_t kMaxParameters = 25;
    static constexpr std::size_t kMaxParameterNameLength = 40;
    static constexpr std::size_t kMaxParameterValueLength = 100;
    static constexpr std::size_t kMaxUserProperties = 25;
    static constexpr std::size_t kMaxUserPropertyNameLength = 24;
    static constexpr std::size_t kMaxUserPropertyValueLength = 36;

    struct EventCheck {
        /// Empty when the event is accepted.
        std::string rejection{};
        /// The parameters sent on: those received, less the dropped ones.
        std::vector<BrenmoorGames::TallioModule::AnalyticsParameter> kept{};
        /// One "name: why" per parameter dropped.
        std::vector<std::string> dropped{};
    };

    /// Any bytes are fine: a name or text that is not UTF-8 is refused, never read past.
    static EventCheck CheckEvent(std::string_view name,
                                 std::vector<BrenmoorGames::TallioModule::AnalyticsParameter> parameters);
    /// Why the user property cannot be set; empty when it can. `known` is how many other
    /// properties are set already. An empty value clears the property and always passes.
    static std::string CheckUserProperty(std::string_view name, std::string_view value, std::size_t known);

    /// Why `name` is not a name Firebase takes for an event (`kind` "event"), parameter or
    /// user property; empty when it is.
    static std::string CheckName(std::string_view name, std::string_view kind, std::size_t maxLength);
};

}  // namespace outside
