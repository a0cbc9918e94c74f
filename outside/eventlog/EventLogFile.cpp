/*
 * Stores logged events as rows of an SQLite database and reads them back by id. Opening for
 * writing creates the file and table if needed, checks the file for damage and prepares the
 * statements that Insert uses; opening for reading prepares only the select behind ReadAfter.
 * Insert writes a batch as one transaction, so it lands whole or not at all. SQLite's failures
 * leave as EventLogError, carrying whether the file was busy or damaged, which EventLog uses to
 * decide how to retry.
 */
#include "outside/eventlog/EventLogFile.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "engine/io/SqliteStatement.h"

namespace outside {
namespace {

// Run at each opening for writing, so every statement must be harmless on a file that already has
// the table. AUTOINCREMENT never reuses an id, even of a deleted row, so an id a reader remembers
// stays a valid place to continue from.
constexpr const char* kSchema =
    "PRAGMA journal_mode = WAL;"
    // In WAL mode a commit at NORMAL is on disk once it returns for every failure but power loss.
    "PRAGMA synchronous = NORMAL;"
    // Checkpointed every megabyte and cut back after, so the WAL does not keep its largest size.
    "PRAGMA wal_autocheckpoint = 256;"
    "PRAGMA journal_size_limit = 1048576;"
    "CREATE TABLE IF NOT EXISTS events ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  time REAL NOT NULL,"
    "  service TEXT NOT NULL,"
    "  name TEXT NOT NULL,"
    "  parameters TEXT NOT NULL,"
    "  rejection TEXT NOT NULL,"
    "  notes TEXT NOT NULL);";

// What SQLite said, as the log's own error.
EventLogError LogError(const engine::SqliteError& error) { return EventLogError(error.what(), error.busy(), error.damage()); }

// Converted before it is thrown, because EventLog::Commit catches only EventLogError.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) { throw LogError(engine::SqliteError(db, std::string(what))); }

// Something that is not a file where the log belongs is never opened as one.
void CheckIsAFile(const std::filesystem::path& file) {
    // With the error code, status does not throw for a missing file. Such a path passes the check,
    // and opening for writing then creates it.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw EventLogError(fmt::format("the event log {} is not a file", file.string()), false, true);
}

}  // namespace

struct EventLogFile::Impl {
    sqlite3* db = nullptr;
    std::unique_ptr<engine::SqliteStatement> begin, commit, insert, select;

    // This body runs before the members are destroyed. Without the resets the connection would be
    // closed while statements were still open, which sqlite3_close refuses, leaving the connection
    // behind.
    ~Impl() {
        // Statements go before the connection they belong to.
        begin.reset(), commit.reset(), insert.reset(), select.reset();
        sqlite3_close(db);
    }
};

EventLogFile::EventLogFile(const std::filesystem::path& file, Access access, int busyTimeoutMs)
    : impl_(std::make_unique<Impl>()) {
    CheckIsAFile(file);
    const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    // NOMUTEX leaves out SQLite's own locking, so one EventLogFile must not be used by two threads
    // at once. SQLite can hand back a connection even when opening fails; impl_ already owns it
    // and closes it when Fail throws.
    if (sqlite3_open_v2(file.c_str(), &impl_->db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        Fail(impl_->db, fmt::format("cannot open the event log {}", file.string()));
    // Set before the schema runs, since that can already meet another connection's lock.
    sqlite3_busy_timeout(impl_->db, busyTimeoutMs);
    try {
        // Must come before the select is prepared: SQLite compiles a statement against the
        // existing tables, and in a new file only the schema creates events.
        if (access == Access::Write) PrepareWriting(file);
        impl_->select = std::make_unique<engine::SqliteStatement>(
            impl_->db, "SELECT id, time, service, name, parameters, rejection, notes FROM events WHERE id > ? ORDER BY id");
    } catch (const engine::SqliteError& e) {
        throw LogError(e);
    }
}

void EventLogFile::PrepareWriting(const std::filesystem::path& file) {
    if (sqlite3_exec(impl_->db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(impl_->db, fmt::format("cannot set up the event log {}", file.string()));
    // A cut file opens and may even take a few rows before a write reaches the missing part.
    engine::SqliteStatement check(impl_->db, "PRAGMA quick_check(1)");
    // A sound file gives the single row "ok"; otherwise the row describes the first problem found.
    const bool sound = check.Step() && check.Text(0) == "ok";
    // Copied out before Reset, since the column's text lasts only as long as the row.
    const std::string problem(check.Text(0));
    check.Reset();
    if (!sound) throw EventLogError(fmt::format("the event log {} is damaged: {}", file.string(), problem), false, true);
    // IMMEDIATE takes the write lock at the start, so another writer's lock shows up here and not
    // halfway through the batch.
    impl_->begin = std::make_unique<engine::SqliteStatement>(impl_->db, "BEGIN IMMEDIATE");
    impl_->commit = std::make_unique<engine::SqliteStatement>(impl_->db, "COMMIT");
    impl_->insert = std::make_unique<engine::SqliteStatement>(
        impl_->db, "INSERT INTO events (time, service, name, parameters, rejection, notes) VALUES (?, ?, ?, ?, ?, ?)");
}

EventLogFile::~EventLogFile() = default;

// On success each event carries the id of its row. On failure no row stays and the ids are 0
// again, so the caller can pass the same batch once more without duplicating events.
void EventLogFile::Insert(std::vector<LoggedEvent>& events) {
    // The insert statement is prepared only for Access::Write.
    if (!impl_->insert) throw EventLogError("the event log was opened for reading", false);
    try {
        impl_->begin->Run();
        for (auto& event : events) {
            engine::SqliteStatement& insert = *impl_->insert;
            insert.BindDouble(1, event.time)
                .BindText(2, event.service)
                .BindText(3, event.name)
                .BindText(4, event.parameters)
                .BindText(5, event.rejection)
                .BindText(6, event.notes)
                .Run();
            event.id = sqlite3_last_insert_rowid(impl_->db);
        }
        impl_->commit->Run();
    } catch (const engine::SqliteError& e) {
        // Autocommit is on when no transaction is open: BEGIN itself failed, or SQLite already
        // rolled back, as it may on a full disk. ROLLBACK would then be an error of its own.
        if (!sqlite3_get_autocommit(impl_->db)) sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Ids handed out before the failure belong to rows that no longer exist.
        for (auto& event : events) event.id = 0;
        throw LogError(e);
    }
}

// Returns the rows with a greater id, in ascending order: after 7 come 8 and up, and 0 gives the
// whole log because ids start at 1. Passing the last id received continues from there; an empty
// result means nothing newer.
std::vector<LoggedEvent> EventLogFile::ReadAfter(std::int64_t afterId) {
    engine::SqliteStatement& select = *impl_->select;
    std::vector<LoggedEvent> events;
    try {
        select.BindInt64(1, afterId);
        // Each text is copied into a string, because the next Step invalidates the columns of this
        // row.
        while (select.Step())
            events.push_back({.id = select.Int64(0),
                              .time = select.Double(1),
                              .service = std::string(select.Text(2)),
                              .name = std::string(select.Text(3)),
                              .parameters = std::string(select.Text(4)),
                              .rejection = std::string(select.Text(5)),
                              .notes = std::string(select.Text(6))});
    } catch (const engine::SqliteError& e) {
        throw LogError(e);
    }
    return events;
}

}  // namespace outside
