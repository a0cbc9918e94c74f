/*
 * Converts levels to names and back through one table indexed by the enum's value.
 */
#include "sdk/core/logging/LogLevel.h"

#include <array>

namespace BrenmoorGames::Utilities {
namespace {

// The order must follow LogLevel's values, since both conversions use the index as the level.
constexpr std::array<std::string_view, 6> kNames = {"Debug", "Info", "Warn", "Error", "Fatal", "Off"};

}  // namespace

bool ParseEnum(std::string_view name, LogLevel& level) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            level = static_cast<LogLevel>(i);
            return true;
        }
    }
    // An unknown name leaves `level` untouched.
    return false;
}

std::string_view ToString(LogLevel level) {
    const auto index = static_cast<std::size_t>(level);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

}  // namespace BrenmoorGames::Utilities
