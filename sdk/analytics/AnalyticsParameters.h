#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace BrenmoorGames::TallioModule {

/// One event parameter's value as callers hand it over; each service takes the types it can
/// send and reports the rest. monostate is a null value.
using AnalyticsValue = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                                    float, double, std::string>;
/// Parameters of one event, in key order. An empty map stands for "no parameters".
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

/// The value as text: numbers in their shortest form, bools as "True"/"False", null empty.
std::string ToText(const AnalyticsValue& value);

}  // namespace BrenmoorGames::TallioModule
