#pragma once
#include <cstdint>
#include <string_view>

namespace BrenmoorGames::Utilities {

enum class LogLevel : std::uint8_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4, Off = 5 };

/// "Debug" … "Off"; lets configuration assets name levels instead of numbering them.
bool ParseEnum(std::string_view name, LogLevel& level);
std::string_view ToString(LogLevel level);

}  // namespace BrenmoorGames::Utilities
