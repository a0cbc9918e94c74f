/*
 * Sends each log entry to stderr, an optional file and the registered sinks, all under one mutex
 * in a shared LogState. Write formats the line, filters only the console by severity, rotates the
 * file when the line would pass the limit, and then calls the sinks. Functions ending in Locked
 * expect the caller to hold that mutex. A file that fails is closed while console and sinks carry
 * on. ScopedCapture is a sink that collects entries for as long as it lives.
 */
#include "engine/platform/PlatformLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/platform/ConsoleText.h"

namespace engine {
namespace {

// The mutex guards every other field. `filePath` and `fileSize` describe the open file and mean
// nothing while `file` is null.
struct LogState {
    std::mutex mutex;
    LogSeverity consoleSeverity = LogSeverity::Info;
    std::FILE* file = nullptr;
    std::filesystem::path filePath;
    std::uintmax_t fileSize = 0;
    std::uintmax_t fileLimit = PlatformLog::kDefaultFileLimit;
    std::vector<std::pair<PlatformLog::SinkId, PlatformLog::Sink>> sinks;
    PlatformLog::SinkId nextSink = 1;
};

// Never destroyed: objects torn down at exit may still log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

// Goes straight to stderr: callers hold the log mutex, and Write would try to lock it a second
// time.
void ReportFileProblem(const char* what, const std::filesystem::path& path, int error) {
    std::string line = "PlatformLog: cannot " + std::string(what) + " log file " + path.string() + ": " +
                       std::strerror(error) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void CloseLocked(LogState& state) {
    if (state.file) std::fclose(state.file);
    state.file = nullptr;
    state.filePath.clear();
}

// O_CLOEXEC: the descriptor must not leak into spawned programs. An older file made with a
// wider mode is narrowed too.
std::FILE* OpenPrivate(const std::filesystem::path& file, std::uintmax_t& size) {
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    struct stat info {};
    // Anything but a regular file, such as a device or a pipe, is turned down with EINVAL.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISREG(info.st_mode) ? errno : EINVAL;
        close(fd);
        // Restored because close may change errno, which the callers read for their message.
        errno = error;
        return nullptr;
    }
    if ((info.st_mode & 077) != 0) fchmod(fd, 0600);  // not ours to narrow: it still logs
    // Starts from the existing length, so what earlier runs appended counts towards the limit.
    size = static_cast<std::uintmax_t>(info.st_size);
    std::FILE* stream = fdopen(fd, "a");
    // Only a successful fdopen takes over the descriptor; otherwise it must be closed here.
    if (!stream) close(fd);
    return stream;
}

// Keeps one older copy, so the folder holds at most about twice the limit of log.
void RotateLocked(LogState& state) {
    // Copied because the path is still needed after the stream is closed, and the state's own copy
    // is cleared if reopening fails.
    const std::filesystem::path path = state.filePath;
    std::fclose(state.file);
    state.file = nullptr;
    std::error_code renameError;
    // On POSIX this replaces an earlier ".1" file, which is how just one old copy remains.
    std::filesystem::rename(path, path.string() + ".1", renameError);
    state.file = OpenPrivate(path, state.fileSize);
    if (!state.file) {
        ReportFileProblem("reopen", path, errno);
        state.filePath.clear();
    }
}

}  // namespace

std::string PlatformLog::Format(std::string_view tag, std::string_view text) {
    if (tag.empty()) return std::string(text);
    std::string line;
    line.reserve(tag.size() + 2 + text.size());
    line.append(tag).append(": ").append(text);
    return line;
}

// The mutex is held to the end, so entries from several threads do not mix. Sinks run under it
// too: a sink must not log, nor add or remove sinks, or it would wait for itself.
void PlatformLog::Write(LogSeverity severity, std::string_view tag, std::string_view text) {
    std::string line = Format(tag, text);
    line += '\n';

    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (severity >= state.consoleSeverity) {
        // Lines quote outside values; on a terminal their control characters must not act.
        const std::string shown = EscapeControls(line, LineBreaks::Keep);
        std::fwrite(shown.data(), 1, shown.size(), stderr);
    }
    // With a limit of 100, a file of 90 bytes and a line of 20 rotate first, since 110 is over. An
    // empty file never rotates, so a line longer than the limit is still written whole.
    if (state.file && state.fileSize > 0 && state.fileSize + line.size() > state.fileLimit) RotateLocked(state);
    if (state.file) {
        state.fileSize += line.size();
        bool written = std::fwrite(line.data(), 1, line.size(), state.file) == line.size();
        // Flushed per entry so a crash keeps everything logged before it.
        if (std::fflush(state.file) != 0) written = false;
        if (!written) {
            ReportFileProblem("write", state.filePath, errno);
            // Closing after the first failure keeps later entries from repeating the same report.
            CloseLocked(state);
        }
    }
    if (!state.sinks.empty()) {
        const LogEntry entry{severity, std::string(tag), std::string(text)};
        for (const auto& [id, sink] : state.sinks) sink(entry);
    }
}

bool PlatformLog::OpenFile(const std::filesystem::path& file, std::uintmax_t limitBytes) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The previous file is closed before the new one is tried, so a failed open leaves no log file
    // at all.
    CloseLocked(state);
    std::error_code ignored;  // a missing folder shows up as the open failure below
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    state.file = OpenPrivate(file, state.fileSize);
    if (!state.file) {
        ReportFileProblem("open", file, errno);
        return false;
    }
    state.filePath = file;
    state.fileLimit = limitBytes;
    return true;
}

void PlatformLog::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    CloseLocked(state);
}

void PlatformLog::SetConsoleSeverity(LogSeverity minimum) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleSeverity = minimum;
}

LogSeverity PlatformLog::ConsoleSeverity() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.consoleSeverity;
}

// Ids are not reused, so removing an old one cannot hit a newer sink.
PlatformLog::SinkId PlatformLog::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    SinkId id = state.nextSink++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void PlatformLog::RemoveSink(SinkId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

PlatformLog::ScopedCapture::ScopedCapture()
    : sink_(AddSink([this](const LogEntry& entry) {
          // Uses the capture's own mutex, since readers of `entries_` do not take the log's.
          std::lock_guard lock(mutex_);
          entries_.push_back(entry);
      })) {}

// RemoveSink waits for the log mutex, so no Write can still be calling this sink once the members
// go.
PlatformLog::ScopedCapture::~ScopedCapture() { RemoveSink(sink_); }

// Returns a copy, as other threads may add entries once the lock is released.
std::vector<LogEntry> PlatformLog::ScopedCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool PlatformLog::ScopedCapture::Contains(std::string_view text) const { return Find(std::nullopt, text); }

bool PlatformLog::ScopedCapture::Contains(LogSeverity severity, std::string_view text) const {
    return Find(severity, text);
}

// No severity matches all of them. Only the text is searched, not the tag, and an empty `text`
// matches any entry of the severity.
bool PlatformLog::ScopedCapture::Find(std::optional<LogSeverity> severity, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& entry : entries_)
        if ((!severity || entry.severity == *severity) && entry.text.find(text) != std::string::npos) return true;
    return false;
}

void LogInfo(std::string_view tag, std::string_view text) { PlatformLog::Write(LogSeverity::Info, tag, text); }
void LogWarning(std::string_view tag, std::string_view text) { PlatformLog::Write(LogSeverity::Warning, tag, text); }
void LogError(std::string_view tag, std::string_view text) { PlatformLog::Write(LogSeverity::Error, tag, text); }

}  // namespace engine
