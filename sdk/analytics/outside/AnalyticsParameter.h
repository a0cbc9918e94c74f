#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <variant>

namespace BrenmoorGames::TallioModule {

/// One Firebase event parameter. Equal name and value make equal parameters.
struct AnalyticsParameter {
    using Value = std::variant<std::int64_t, double, std::string>;

    std::string name;
    Value value;

    friend auto operator<=>(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

}  // namespace BrenmoorGames::TallioModule
