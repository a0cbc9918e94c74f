/*
 * Looks up a logger by the source's name or exception type, tests a gate level and passes the line
 * to LogManager::Call.
 */
#include "sdk/core/logging/LogExtensions.h"

#include "engine/core/GameObject.h"

namespace BrenmoorGames::Utilities {
namespace {

// With the logger at Warn, an Error gate passes and the line goes out as Warn, while a Debug gate
// drops it.
void LogFromSceneObject(const engine::GameObject& source, LogLevel gate, LogMessage message) {
    Logger& logger = LogManager::GetLogger(source.name);
    if (logger.IsEnabled(gate)) LogManager::Call(logger, source, message);
}

}  // namespace

void Debug(const engine::GameObject& source, LogMessage message) { LogFromSceneObject(source, LogLevel::Debug, message); }
void Warn(const engine::GameObject& source, LogMessage message) { LogFromSceneObject(source, LogLevel::Warn, message); }
void Error(const engine::GameObject& source, LogMessage message) { LogFromSceneObject(source, LogLevel::Error, message); }

void Log(const std::exception& exception, LogMessage message) {
    Logger& logger = LogManager::GetLogger(ShortTypeNameOf(exception));
    // Fatal is the highest gate, so only a logger at Off stays silent.
    if (logger.IsFatalEnabled()) LogManager::Call(logger, message, exception);
}

}  // namespace BrenmoorGames::Utilities
