#pragma once
// The loggers by name. Loggers live as long as the registry and never move, so references
// handed out stay valid. Locked, because the name-based helpers create loggers from
// whichever thread logs first (outside-SDK callbacks log before they post to the main
// thread).
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "sdk/core/logging/Logger.h"
#include "sdk/core/logging/LoggerConfig.h"

namespace BrenmoorGames::Utilities {

class LoggerRegistry {
public:
    explicit LoggerRegistry(const std::optional<LoggerConfig>& config);

    /// Fixes the level of every logger `config` lists, creating those not asked for yet,
    /// and releases the loggers an earlier configuration fixed that this one leaves out.
    void Configure(const std::optional<LoggerConfig>& config);

    /// The logger under `name`, created with `levelFunc` if there is none yet; the first
    /// creator's level source wins.
    Logger& GetLogger(std::string_view name, Logger::LevelSource levelFunc = {});
    /// Registers a fixed-level logger unless the name is taken; returns whether it did.
    bool CreateLogger(std::string_view name, LogLevel level);

private:
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers_;
    std::set<std::string, std::less<>> configured_;
};

}  // namespace BrenmoorGames::Utilities
