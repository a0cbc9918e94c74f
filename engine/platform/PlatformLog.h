#pragma once
// The platform log: every engine, game and SDK line ends up here, on stderr and in the
// log file of the persistent data folder. Safe to call from any thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogSeverity { Debug, Info, Warning, Error, Fatal };

struct LogEntry {
    LogSeverity severity = LogSeverity::Info;
    std::string tag;
    std::string text;
};

class PlatformLog {
public:
    using SinkId = std::size_t;
    /// Called with every entry, whatever the stderr severity, on the writing thread and
    /// under the log's lock: a sink must be quick and must not write to the log itself.
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogSeverity severity, std::string_view tag, std::string_view text);

    /// "tag: text", or just the text when the tag is empty.
    static std::string Format(std::string_view tag, std::string_view text);

    /// The size at which the log file is rotated by default.
    static constexpr std::uintmax_t kDefaultFileLimit = 2 * 1024 * 1024;

    /// Appends every later entry to `file` (its folder is created), readable by its owner
    /// only: the log holds device and advertising ids. Once it reaches `limitBytes` it is
    /// renamed "<file>.1" (replacing the older copy) and a fresh file begins. A file that
    /// cannot be opened or written is reported once on stderr and then left alone.
    static bool OpenFile(const std::filesystem::path& file, std::uintmax_t limitBytes = kDefaultFileLimit);
    static void CloseFile();

    /// Entries below this severity are kept off stderr (the file and sinks get all).
    static void SetConsoleSeverity(LogSeverity minimum);
    static LogSeverity ConsoleSeverity();

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

    /// Records the entries written while it is alive, from any thread.
    class ScopedCapture {
    public:
        ScopedCapture();
        ~ScopedCapture();
        ScopedCapture(const ScopedCapture&) = delete;
        ScopedCapture& operator=(const ScopedCapture&) = delete;

        std::vector<LogEntry> entries() const;
        /// Whether some entry's text contains `text`.
        bool Contains(std::string_view text) const;
        bool Contains(LogSeverity severity, std::string_view text) const;

    private:
        bool Find(std::optional<LogSeverity> severity, std::string_view text) const;

        mutable std::mutex mutex_;
        std::vector<LogEntry> entries_;
        SinkId sink_;
    };
};

void LogInfo(std::string_view tag, std::string_view text);
void LogWarning(std::string_view tag, std::string_view text);
void LogError(std::string_view tag, std::string_view text);

}  // namespace engine
