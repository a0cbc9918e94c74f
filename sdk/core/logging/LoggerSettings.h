/*
 * Three thresholds a module can declare for its logger, defaulting to Info, Info and Error.
 */
#pragma once
#include "sdk/core/logging/LogLevel.h"

namespace BrenmoorGames::Utilities {

struct LoggerSettings {
    LogLevel ConsoleLogLevel = LogLevel::Info;
    LogLevel FileLogLevel = LogLevel::Info;
    LogLevel ReportLogLevel = LogLevel::Error;
};

}  // namespace BrenmoorGames::Utilities
