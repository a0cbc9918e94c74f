/*
 * Filters a line, builds its text and sends it to the platform log under the logger's name. A
 * configured level takes precedence over the level source, and each write tests the resulting
 * level before any formatting is done. Message writes with a scene object or an exception go
 * through the plain Write, so their text has the same form.
 */
#include "sdk/core/logging/Logger.h"

#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/logging/TypeName.h"

namespace BrenmoorGames::Utilities {
namespace {

// Error and Fatal share a severity, so the prefix is what tells a fatal line apart.
engine::LogSeverity SeverityOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warn: return engine::LogSeverity::Warning;
        case LogLevel::Error:
        case LogLevel::Fatal: return engine::LogSeverity::Error;
        default: return engine::LogSeverity::Info;
    }
}

std::string Prefix(LogLevel level) { return level == LogLevel::Fatal ? "[!] " : ""; }

}  // namespace

Logger::Logger(std::string name, LevelSource levelFunc) : name_(std::move(name)), levelFunc_(std::move(levelFunc)) {
    // Calling an empty std::function throws, so Level() relies on this default.
    if (!levelFunc_) levelFunc_ = [] { return LogManager::GlobalLevel(); };
}

Logger::Logger(std::string name, LogLevel level) : Logger(std::move(name), [level] { return level; }) {}

LogLevel Logger::Level() const {
    // Relaxed order is enough because the level is one independent value that guards no other
    // data.
    const int configured = configuredLevel_.load(std::memory_order_relaxed);
    return configured == kNotConfigured ? levelFunc_() : static_cast<LogLevel>(configured);
}

void Logger::SetConfiguredLevel(std::optional<LogLevel> level) {
    configuredLevel_.store(level ? static_cast<int>(*level) : kNotConfigured, std::memory_order_relaxed);
}

const std::string& Logger::ApplicationIdentifier() {
    static const std::string identifier = engine::Application::Get().identifier();
    return identifier;
}

bool Logger::IsEnabled(LogLevel level) const {
    // Off needs its own test: with the logger at Off, the comparison Off <= Off would otherwise
    // let the line through.
    return level != LogLevel::Off && LogManager::GlobalLevel() <= level && Level() <= level;
}

void Logger::Write(LogLevel level, LogMessage message) {
    if (!IsEnabled(level)) return;
    std::string text = Prefix(level);
    message.AppendTo(text);
    text.append("\n[").append(ApplicationIdentifier()).append("]");
    engine::PlatformLog::Write(SeverityOf(level), name_, text);
}

void Logger::Write(LogLevel level, LogMessage message, const std::exception& exception) {
    // Tested here as well as in the inner Write, because the exception entry below goes straight
    // to the platform log and would appear even for a filtered line.
    if (!IsEnabled(level)) return;
    Write(level, message);
    // The exception follows as an entry of its own, as the platform shows exceptions.
    engine::PlatformLog::Write(engine::LogSeverity::Error, name_,
                               ShortTypeNameOf(exception) + ": " + exception.what());
}

void Logger::Write(LogLevel level, LogMessage message, const engine::GameObject&) { Write(level, message); }

void Logger::WriteFormat(LogLevel level, std::string_view format, fmt::format_args args) {
    if (!IsEnabled(level)) return;
    std::string text = Prefix(level);
    try {
        fmt::vformat_to(std::back_inserter(text), format, args);
    } catch (const fmt::format_error&) {
        // A format that doesn't match its arguments still says what the caller meant.
        text = Prefix(level);
        // Formatting may have appended part of its output before throwing, so the text is
        // restarted from the prefix and takes the raw format.
        text.append(format);
    }
    text.append("\n[").append(ApplicationIdentifier()).append("] ");
    engine::PlatformLog::Write(SeverityOf(level), name_, text);
}

}  // namespace BrenmoorGames::Utilities
