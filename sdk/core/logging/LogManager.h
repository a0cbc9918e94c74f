#pragma once
// The SDK's loggers. The program loads "Config/LoggerConfig" from its packaged resources
// (LoadConfig) and that fixes the level of every logger listed there; other loggers, and
// all of them before the configuration is loaded, follow the global level.
#include <exception>
#include <string_view>

#include "sdk/core/logging/ILog.h"
#include "sdk/core/logging/Logger.h"
#include "sdk/core/logging/LoggerRegistry.h"

namespace engine {
class GameObject;
class Resources;
}

namespace BrenmoorGames::Utilities {

class LogManager {
public:
    static constexpr LogLevel GlobalLevel() { return LogLevel::Debug; }

    /// Safe from any thread; the logger lives until the process ends.
    static Logger& GetLogger(std::string_view name, Logger::LevelSource levelFunc = {});
    static void CreateLogger(std::string_view name, LogLevel level);
    static LoggerRegistry& Loggers();
    /// Applies "Config/LoggerConfig" of `resources`, the folder every other asset comes from;
    /// without that asset no logger has a fixed level. Call once the folder is known,
    /// before the SDK starts.
    static void LoadConfig(const engine::Resources& resources);

    // Gates: `log` when the level is enabled for it, else nullptr.
    static ILog* Debug(ILog& log) { return log.IsDebugEnabled() ? &log : nullptr; }
    static ILog* Warn(ILog& log) { return log.IsWarnEnabled() ? &log : nullptr; }
    static ILog* Error(ILog& log) { return log.IsErrorEnabled() ? &log : nullptr; }
    static ILog* Fatal(ILog& log) { return log.IsFatalEnabled() ? &log : nullptr; }

    /// Writes at the logger's own current level; nothing at Off.
    static void Call(ILog& log, LogMessage message);
    /// The same with a scene object; only Logger takes a context, other logs are skipped.
    static void Call(ILog& log, const engine::GameObject& context, LogMessage message);
    static void Call(ILog& log, LogMessage message, const std::exception& exception);
};

}  // namespace BrenmoorGames::Utilities
