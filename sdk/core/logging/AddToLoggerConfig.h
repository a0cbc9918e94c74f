#pragma once
// Declares, next to a module's logger, the name and levels it should have in the logger
// configuration. Descriptive only: nothing reads it at run time.
//
//     static constexpr AddToLoggerConfig kLoggerEntry{"Tovalo", LogLevel::Info, LogLevel::Info, LogLevel::Error};
#include <string_view>

#include "sdk/core/logging/LoggerSettings.h"

namespace BrenmoorGames::Utilities {

struct AddToLoggerConfig {
    constexpr AddToLoggerConfig(std::string_view name, LogLevel console, LogLevel file, LogLevel report)
        : Name(name), Settings{console, file, report} {}

    std::string_view Name;
    LoggerSettings Settings;
};

}  // namespace BrenmoorGames::Utilities
