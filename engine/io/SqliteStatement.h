#pragma once
// One prepared SQLite statement, kept for repeated use, and the error a failed SQLite call
// throws with the database's own message. Used on one connection's thread only.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteError : public std::runtime_error {
public:
    /// `what` was being done on `db`; SQLite's message and result code for it follow.
    SqliteError(sqlite3* db, const std::string& what);
    SqliteError(const std::string& what, int code) : std::runtime_error(what), code_(code) {}

    /// The extended result code.
    int code() const { return code_; }
    int primaryCode() const { return code_ & 0xff; }
    /// Another connection holds the lock; trying again later may succeed.
    bool busy() const;
    /// The file is not a database, or not a sound one.
    bool damage() const;

private:
    int code_;
};

class SqliteStatement {
public:
    /// Prepares `sql` on `db`; throws SqliteError.
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1. Bound text is not copied: it must stay until the statement
    // has run or been reset.
    SqliteStatement& BindText(int index, std::string_view text);
    SqliteStatement& BindInt64(int index, std::int64_t value);
    SqliteStatement& BindDouble(int index, double value);

    /// The next row: true while one is ready to read; false after the last, the statement
    /// reset for its next use. A failure resets it too and throws SqliteError.
    bool Step();
    /// Steps through every row, for a statement whose rows are not read.
    void Run();
    /// Ready for the next use (bindings cleared) without reading the remaining rows.
    void Reset();

    // Columns of the current row, counted from 0. Text and bytes stay valid until the next
    // step or reset.
    int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    std::string_view Text(int column) const;
    std::string_view Bytes(int column) const;
    std::int64_t Int64(int column) const;
    double Double(int column) const;

private:
    SqliteStatement& Check(int result, const char* what);

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
