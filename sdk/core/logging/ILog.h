/*
 * Turns each level-named call into one of three virtual writes, so filtering and output stay in
 * the implementation. Plain messages go to Write, with or without an exception, and the Format
 * variants hand a type-erased argument list to WriteFormat. These forwarders don't test the level
 * themselves, while the enabled helpers let a caller ask first and skip costly preparation.
 */
#pragma once
// What SDK code logs through. The public calls are fixed; an implementation supplies the
// level, the enabled test and the three ways of writing a line.
#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "sdk/core/logging/LogLevel.h"
#include "sdk/core/logging/LogMessage.h"

namespace BrenmoorGames::Utilities {

class ILog {
public:
    virtual ~ILog() = default;

    // May be Off, which callers writing at the logger's own level have to rule out first.
    virtual LogLevel Level() const = 0;
    // Takes the level of a line: in Logger, a level of Warn lets Error through and holds Info
    // back.
    virtual bool IsEnabled(LogLevel level) const = 0;

    void Debug(LogMessage message) { Write(LogLevel::Debug, message); }
    void Debug(LogMessage message, const std::exception& exception) { Write(LogLevel::Debug, message, exception); }
    /// Positional arguments as in "Status: {0}. It took {1} seconds."
    template <class... Args>
    void DebugFormat(fmt::format_string<Args...> format, Args&&... args) {
        // The argument store only refers to `args`, so WriteFormat has to format before it
        // returns; keeping the list for later would leave dangling references.
        WriteFormat(LogLevel::Debug, Text(format), fmt::make_format_args(args...));
    }
    void Info(LogMessage message) { Write(LogLevel::Info, message); }
    void Info(LogMessage message, const std::exception& exception) { Write(LogLevel::Info, message, exception); }
    template <class... Args>
    void InfoFormat(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormat(LogLevel::Info, Text(format), fmt::make_format_args(args...));
    }
    void Warn(LogMessage message) { Write(LogLevel::Warn, message); }
    void Warn(LogMessage message, const std::exception& exception) { Write(LogLevel::Warn, message, exception); }
    void Error(LogMessage message) { Write(LogLevel::Error, message); }
    void Error(LogMessage message, const std::exception& exception) { Write(LogLevel::Error, message, exception); }
    template <class... Args>
    void ErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormat(LogLevel::Error, Text(format), fmt::make_format_args(args...));
    }
    void Fatal(LogMessage message) { Write(LogLevel::Fatal, message); }
    void Fatal(LogMessage message, const std::exception& exception) { Write(LogLevel::Fatal, message, exception); }

    bool IsDebugEnabled() const { return IsEnabled(LogLevel::Debug); }
    bool IsWarnEnabled() const { return IsEnabled(LogLevel::Warn); }
    bool IsErrorEnabled() const { return IsEnabled(LogLevel::Error); }
    bool IsFatalEnabled() const { return IsEnabled(LogLevel::Fatal); }

    /// Writes at `level` if it is enabled. Safe from any thread.
    virtual void Write(LogLevel level, LogMessage message) = 0;
    // Message and exception are borrowed from the caller, so an implementation must turn them into
    // text during the call.
    virtual void Write(LogLevel level, LogMessage message, const std::exception& exception) = 0;
    virtual void WriteFormat(LogLevel level, std::string_view format, fmt::format_args args) = 0;

private:
    // fmt's string view is a type of its own, so the view is rebuilt from pointer and length
    // without copying the text.
    static std::string_view Text(fmt::string_view format) { return {format.data(), format.size()}; }
};

}  // namespace BrenmoorGames::Utilities
