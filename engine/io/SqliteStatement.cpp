/*
 * Wraps one prepared SQLite statement and turns SQLite's failure codes into SqliteError
 * exceptions. A caller binds values, calls Step until it returns false and reads the columns after
 * each true; Run steps through when the rows don't matter. The end of the rows and a failure both
 * reset the statement and clear its bindings, ready for new ones. A caller that stops earlier must
 * call Reset before binding again.
 */
#include "engine/io/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

// Reads the connection's last error, so it must be built before another call replaces it. A null
// connection counts as a failed allocation.
SqliteError::SqliteError(sqlite3* db, const std::string& what)
    : std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory")),
      code_(db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM) {}

bool SqliteError::busy() const { return primaryCode() == SQLITE_BUSY || primaryCode() == SQLITE_LOCKED; }

bool SqliteError::damage() const { return primaryCode() == SQLITE_CORRUPT || primaryCode() == SQLITE_NOTADB; }

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
        throw SqliteError(db, std::string("cannot prepare ") + sql);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive and
// unchanged until the statement is reset.
SqliteStatement& SqliteStatement::BindText(int index, std::string_view text) {
    return Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC),
                 "cannot bind a text to ");
}

SqliteStatement& SqliteStatement::BindInt64(int index, std::int64_t value) {
    return Check(sqlite3_bind_int64(stmt_, index, value), "cannot bind a number to ");
}

SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
    return Check(sqlite3_bind_double(stmt_, index, value), "cannot bind a number to ");
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(stmt_);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) {
        // Built before Reset, whose calls could overwrite the connection's error.
        SqliteError error(db_, std::string("cannot run ") + sqlite3_sql(stmt_));
        Reset();
        throw error;
    }
    Reset();
    return false;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::string_view SqliteStatement::Text(int column) const {
    // The text call comes first because it may convert the value to UTF-8, and the byte count must
    // be that of the result. The view ends with the next Step or Reset.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string_view();
}

std::string_view SqliteStatement::Bytes(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string_view();
}

std::int64_t SqliteStatement::Int64(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::Double(int column) const { return sqlite3_column_double(stmt_, column); }

SqliteStatement& SqliteStatement::Check(int result, const char* what) {
    if (result != SQLITE_OK) throw SqliteError(db_, what + std::string(sqlite3_sql(stmt_)));
    return *this;
}

}  // namespace engine
