#pragma once
// The SQLite file of the event log: one connection, its schema and its statements. Used by
// the log's writer thread and by readers; not thread-safe itself.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "outside/eventlog/LoggedEvent.h"

namespace outside {

class EventLogError : public std::runtime_error {
public:
    EventLogError(const std::string& what, bool busy, bool damaged = false)
        : std::runtime_error(what), busy_(busy), damaged_(damaged) {}
    /// Another connection holds the lock; trying again later may succeed.
    bool busy() const { return busy_; }
    /// The file is no sound event log (not a database, cut, or no file at all but a
    /// directory); it will never be written as it is.
    bool damaged() const { return damaged_; }

private:
    bool busy_;
    bool damaged_;
};

class EventLogFile {
public:
    enum class Access { Write, Read };

    /// Throws EventLogError. Writing creates the file and its table (WAL mode) and checks an
    /// existing one; reading a missing file throws.
    EventLogFile(const std::filesystem::path& file, Access access, int busyTimeoutMs = 100);
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    /// Writes all of `events` in one transaction and sets their ids, or none of them
    /// (throws EventLogError).
    void Insert(std::vector<LoggedEvent>& events);
    /// The events with an id above `afterId`, oldest first.
    std::vector<LoggedEvent> ReadAfter(std::int64_t afterId);

private:
    void PrepareWriting(const std::filesystem::path& file);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace outside
