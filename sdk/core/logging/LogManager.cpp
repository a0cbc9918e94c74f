/*
 * Gives the whole program one registry and writes lines at whatever level a logger currently has.
 * Lookups and configuration pass straight to the registry, which does the locking.
 */
#include "sdk/core/logging/LogManager.h"

#include "engine/core/Assets.h"
#include "engine/io/Resources.h"
#include "sdk/core/logging/LoggerConfig.h"

namespace BrenmoorGames::Utilities {

LoggerRegistry& LogManager::Loggers() {
    // Built on first use, which C++ makes thread-safe, and starts with no fixed levels.
    static LoggerRegistry registry(std::nullopt);
    return registry;
}

void LogManager::LoadConfig(const engine::Resources& resources) {
    Loggers().Configure(engine::LoadAsset<LoggerConfig>(resources, LoggerConfig::kResourcePath));
}

Logger& LogManager::GetLogger(std::string_view name, Logger::LevelSource levelFunc) {
    // `levelFunc` counts only when this call creates the logger.
    return Loggers().GetLogger(name, std::move(levelFunc));
}

// A taken name keeps its existing logger, and the caller isn't told.
void LogManager::CreateLogger(std::string_view name, LogLevel level) { Loggers().CreateLogger(name, level); }

void LogManager::Call(ILog& log, LogMessage message) {
    if (const LogLevel level = log.Level(); level != LogLevel::Off) log.Write(level, message);
}

void LogManager::Call(ILog& log, const engine::GameObject& context, LogMessage message) {
    auto* logger = dynamic_cast<Logger*>(&log);
    if (!logger) return;
    // The level is read once, so the Off test and the write agree even if the configuration
    // changes in between.
    if (const LogLevel level = logger->Level(); level != LogLevel::Off) logger->Write(level, message, context);
}

void LogManager::Call(ILog& log, LogMessage message, const std::exception& exception) {
    if (const LogLevel level = log.Level(); level != LogLevel::Off) log.Write(level, message, exception);
}

}  // namespace BrenmoorGames::Utilities
