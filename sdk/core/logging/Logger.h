#pragma once
// A named logger writing to the platform log: the name is the tag of every line and the
// application identifier closes each entry.
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "sdk/core/logging/ILog.h"

namespace engine {
class GameObject;
}

namespace BrenmoorGames::Utilities {

class Logger final : public ILog {
public:
    using LevelSource = std::function<LogLevel()>;

    /// An empty `levelFunc` follows the global level.
    Logger(std::string name, LevelSource levelFunc);
    Logger(std::string name, LogLevel level);

    /// The app's package identifier, read once on first use.
    static const std::string& ApplicationIdentifier();

    const std::string& Name() const { return name_; }
    /// The level the logging configuration fixes, else the level source's.
    LogLevel Level() const override;
    /// Fixes the level over the level source (a logging configuration); nullopt releases it.
    /// Safe from any thread.
    void SetConfiguredLevel(std::optional<LogLevel> level);
    bool IsEnabled(LogLevel level) const override;
    bool IsInfoEnabled() const { return IsEnabled(LogLevel::Info); }

    using ILog::Debug;
    using ILog::Error;
    using ILog::Fatal;
    using ILog::Info;
    using ILog::Warn;
    // With a scene object the line is about; the desktop platform log has no object
    // selection, so the context only travels as far as this call.
    void Debug(LogMessage message, const engine::GameObject& context) { Write(LogLevel::Debug, message, context); }
    void Info(LogMessage message, const engine::GameObject& context) { Write(LogLevel::Info, message, context); }
    void Warn(LogMessage message, const engine::GameObject& context) { Write(LogLevel::Warn, message, context); }
    void Error(LogMessage message, const engine::GameObject& context) { Write(LogLevel::Error, message, context); }
    void Fatal(LogMessage message, const engine::GameObject& context) { Write(LogLevel::Fatal, message, context); }

    using ILog::Write;
    void Write(LogLevel level, LogMessage message) override;
    void Write(LogLevel level, LogMessage message, const std::exception& exception) override;
    void Write(LogLevel level, LogMessage message, const engine::GameObject& context);
    void WriteFormat(LogLevel level, std::string_view format, fmt::format_args args) override;

private:
    static constexpr int kNotConfigured = -1;

    std::string name_;
    LevelSource levelFunc_;
    std::atomic<int> configuredLevel_{kNotConfigured};
};

}  // namespace BrenmoorGames::Utilities
