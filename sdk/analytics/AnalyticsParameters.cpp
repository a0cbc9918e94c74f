/*
 * Turns a parameter value into text, choosing the branch for the held type at compile time. Bool
 * needs its own branch, because fmt would print "true" instead of "True".
 */
#include "sdk/analytics/AnalyticsParameters.h"

#include <fmt/format.h>

namespace BrenmoorGames::TallioModule {

std::string ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else return fmt::format("{}", v);
        },
        value);
}

}  // namespace BrenmoorGames::TallioModule
