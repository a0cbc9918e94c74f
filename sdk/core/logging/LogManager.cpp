#include "sdk/core/logging/LogManager.h"

#include "engine/core/Assets.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "sdk/core/logging/LoggerConfig.h"

namespace BrenmoorGames::Utilities {
namespace {

// Loggers are asked for from static set-up on, before any world (or in worlds without
// resources, as in tests), so the configuration comes from the default packaged folder.
std::optional<LoggerConfig> LoadLoggerConfig() {
    return engine::LoadAsset<LoggerConfig>(engine::Resources(engine::Paths::Defaults().packagedAssets),
                                           LoggerConfig::kResourcePath);
}

}  // namespace

LoggerRegistry& LogManager::Loggers() {
    static LoggerRegistry registry(LoadLoggerConfig());
    return registry;
}

Logger& LogManager::GetLogger(std::string_view name, Logger::LevelSource levelFunc) {
    return Loggers().GetLogger(name, std::move(levelFunc));
}

void LogManager::CreateLogger(std::string_view name, LogLevel level) { Loggers().CreateLogger(name, level); }

void LogManager::Call(ILog& log, LogMessage message) {
    if (const LogLevel level = log.Level(); level != LogLevel::Off) log.Write(level, message);
}

void LogManager::Call(ILog& log, const engine::GameObject& context, LogMessage message) {
    auto* logger = dynamic_cast<Logger*>(&log);
    if (!logger) return;
    if (const LogLevel level = logger->Level(); level != LogLevel::Off) logger->Write(level, message, context);
}

void LogManager::Call(ILog& log, LogMessage message, const std::exception& exception) {
    if (const LogLevel level = log.Level(); level != LogLevel::Off) log.Write(level, message, exception);
}

}  // namespace BrenmoorGames::Utilities
