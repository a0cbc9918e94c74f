#pragma once
// Levels fixed per logger name, packaged at "Config/LoggerConfig". Names listed here keep
// their level even when a module later asks for a logger that follows the global level.
#include <map>
#include <string>

#include "sdk/core/logging/LogLevel.h"

namespace BrenmoorGames::Utilities {

struct LoggerConfig {
    static constexpr const char* kResourcePath = "Config/LoggerConfig";

    std::map<std::string, LogLevel> Loggers;

    template <class V>
    void Describe(V& v) {
        v.Field("Loggers", Loggers);
    }
};

}  // namespace BrenmoorGames::Utilities
