/*
 * Keeps one logger per name and lays configured levels over them. The set of configured names
 * records which loggers the next configuration must release first; one mutex guards both
 * containers.
 */
#include "sdk/core/logging/LoggerRegistry.h"

namespace BrenmoorGames::Utilities {

LoggerRegistry::LoggerRegistry(const std::optional<LoggerConfig>& config) { Configure(config); }

void LoggerRegistry::Configure(const std::optional<LoggerConfig>& config) {
    std::lock_guard lock(mutex_);
    // The lookup can't miss: names enter the set only once their logger exists, and loggers are
    // never erased.
    for (const std::string& name : configured_) loggers_.find(name)->second->SetConfiguredLevel(std::nullopt);
    configured_.clear();
    if (!config) return;
    for (const auto& [name, level] : config->Loggers) {
        auto it = loggers_.find(name);
        // The empty source makes the logger follow the global level if a later configuration
        // releases it.
        if (it == loggers_.end()) it = loggers_.emplace(name, std::make_unique<Logger>(name, Logger::LevelSource{})).first;
        // Overrides even a logger created with a fixed level, which returns to that level on
        // release.
        it->second->SetConfiguredLevel(level);
        configured_.insert(name);
    }
}

Logger& LoggerRegistry::GetLogger(std::string_view name, Logger::LevelSource levelFunc) {
    std::lock_guard lock(mutex_);
    auto it = loggers_.find(name);
    if (it == loggers_.end()) {
        it = loggers_.emplace(std::string(name), std::make_unique<Logger>(std::string(name), std::move(levelFunc))).first;
    }
    return *it->second;
}

bool LoggerRegistry::CreateLogger(std::string_view name, LogLevel level) {
    std::lock_guard lock(mutex_);
    if (loggers_.contains(name)) return false;
    loggers_.emplace(std::string(name), std::make_unique<Logger>(std::string(name), level));
    return true;
}

}  // namespace BrenmoorGames::Utilities
