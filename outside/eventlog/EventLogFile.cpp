#include "outside/eventlog/EventLogFile.h"

#include <sqlite3.h>

#include <fmt/format.h>

namespace outside {
namespace {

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

bool IsBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }
bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
    throw EventLogError(fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : "out of memory"), IsBusy(code),
                        IsDamage(code));
}

// Something that is not a file where the log belongs is never opened as one.
void CheckIsAFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw EventLogError(fmt::format("the event log {} is not a file", file.string()), false, true);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            Fail(db, "cannot prepare the event log's statement");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Text(int index, const std::string& text) {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    void Real(int index, double value) { Check(sqlite3_bind_double(stmt_, index, value)); }
    void Int(int index, std::int64_t value) { Check(sqlite3_bind_int64(stmt_, index, value)); }

    /// True while rows come; resets the statement when done or failed.
    bool Step() {
        const int result = sqlite3_step(stmt_);
        if (result == SQLITE_ROW) return true;
        sqlite3_reset(stmt_);
        if (result != SQLITE_DONE) Fail(db_, "cannot write the event log");
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }

    std::string ColumnText(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    double ColumnReal(int column) const { return sqlite3_column_double(stmt_, column); }
    std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    void Check(int result) {
        if (result != SQLITE_OK) Fail(db_, "cannot bind an event log value");
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

struct EventLogFile::Impl {
    sqlite3* db = nullptr;
    std::unique_ptr<Statement> begin, commit, insert, select;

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
    if (sqlite3_open_v2(file.c_str(), &impl_->db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        Fail(impl_->db, fmt::format("cannot open the event log {}", file.string()));
    sqlite3_busy_timeout(impl_->db, busyTimeoutMs);
    if (access == Access::Write) {
        if (sqlite3_exec(impl_->db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(impl_->db, fmt::format("cannot set up the event log {}", file.string()));
        // A cut file opens and may even take a few rows before a write reaches the missing part.
        Statement check(impl_->db, "PRAGMA quick_check(1)");
        const bool sound = check.Step() && check.ColumnText(0) == "ok";
        const std::string problem = check.ColumnText(0);
        while (check.Step()) {
        }
        if (!sound)
            throw EventLogError(fmt::format("the event log {} is damaged: {}", file.string(), problem), false, true);
        impl_->begin = std::make_unique<Statement>(impl_->db, "BEGIN IMMEDIATE");
        impl_->commit = std::make_unique<Statement>(impl_->db, "COMMIT");
        impl_->insert = std::make_unique<Statement>(
            impl_->db, "INSERT INTO events (time, service, name, parameters, rejection, notes) VALUES (?, ?, ?, ?, ?, ?)");
    }
    impl_->select = std::make_unique<Statement>(
        impl_->db, "SELECT id, time, service, name, parameters, rejection, notes FROM events WHERE id > ? ORDER BY id");
}

EventLogFile::~EventLogFile() = default;

void EventLogFile::Insert(std::vector<LoggedEvent>& events) {
    if (!impl_->insert) throw EventLogError("the event log was opened for reading", false);
    impl_->begin->Run();
    try {
        for (auto& event : events) {
            Statement& insert = *impl_->insert;
            insert.Real(1, event.time);
            insert.Text(2, event.service);
            insert.Text(3, event.name);
            insert.Text(4, event.parameters);
            insert.Text(5, event.rejection);
            insert.Text(6, event.notes);
            insert.Run();
            event.id = sqlite3_last_insert_rowid(impl_->db);
        }
        impl_->commit->Run();
    } catch (const EventLogError&) {
        if (!sqlite3_get_autocommit(impl_->db)) sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        for (auto& event : events) event.id = 0;
        throw;
    }
}

std::vector<LoggedEvent> EventLogFile::ReadAfter(std::int64_t afterId) {
    Statement& select = *impl_->select;
    select.Int(1, afterId);
    std::vector<LoggedEvent> events;
    while (select.Step())
        events.push_back({.id = select.ColumnInt(0),
                          .time = select.ColumnReal(1),
                          .service = select.ColumnText(2),
                          .name = select.ColumnText(3),
                          .parameters = select.ColumnText(4),
                          .rejection = select.ColumnText(5),
                          .notes = select.ColumnText(6)});
    return events;
}

}  // namespace outside
