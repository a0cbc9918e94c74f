#include "engine/io/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "PlayerPrefs";

struct SqliteError : std::runtime_error {
    SqliteError(sqlite3* db, const std::string& what)
        : std::runtime_error(what + ": " + sqlite3_errmsg(db)), code(sqlite3_errcode(db)) {}
    SqliteError(const std::string& what, int errorCode) : std::runtime_error(what), code(errorCode) {}
    int code;
};

bool IsCorruption(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            throw SqliteError(db, std::string("cannot prepare ") + sql);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& BindText(int index, std::string_view text) {
        return Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
    }
    Statement& BindValue(int index, const PlayerPrefs::Value& value) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) return Check(sqlite3_bind_int(stmt_, index, *i));
        if (const auto* f = std::get_if<float>(&value)) return Check(sqlite3_bind_double(stmt_, index, *f));
        return BindText(index, std::get<std::string>(value));
    }

    /// Runs a statement that returns no rows, leaving it ready for the next use.
    void Run() {
        if (Step() == SQLITE_ROW) Reset();
    }
    /// Next row of a query; false (and ready for the next use) after the last one.
    bool Next() { return Step() == SQLITE_ROW; }

    std::string_view Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string_view(text, sqlite3_column_bytes(stmt_, column)) : std::string_view();
    }
    int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
    sqlite3_int64 Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Double(int column) const { return sqlite3_column_double(stmt_, column); }

private:
    Statement& Check(int result) {
        if (result != SQLITE_OK) throw SqliteError(db_, "cannot bind a parameter");
        return *this;
    }
    int Step() {
        int result = sqlite3_step(stmt_);
        if (result == SQLITE_ROW) return result;
        if (result != SQLITE_DONE) {
            SqliteError error(db_, std::string("cannot run ") + sqlite3_sql(stmt_));
            Reset();
            throw error;
        }
        Reset();
        return result;
    }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A wait on a lock lets the game and the prefs tool share the file; FULL makes every
// commit durable, which matters more than speed for a store saved a few times per session.
constexpr const char* kSetup =
    "PRAGMA busy_timeout = 2000;"
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = FULL;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value) WITHOUT ROWID;";

enum class Access { ReadWrite, ReadOnly };

// SQLite's URI form of a path: everything but unreserved characters and '/' is escaped.
std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

struct Connection {
    Connection(const std::string& path, Access access) {
        if (access == Access::ReadWrite) {
            Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kSetup);
            // SQLite quietly falls back to reading a file it cannot write; every save would then fail.
            if (sqlite3_db_readonly(db, "main") == 1) {
                sqlite3_close(db);
                db = nullptr;
                throw SqliteError("cannot open for writing: the file is read-only", SQLITE_READONLY);
            }
            return;
        }
        // A WAL database needs its shared-memory file; in a folder that cannot be written it may not
        // be creatable, and then the file is read as immutable (nothing else can be writing to it).
        constexpr const char* kProbe = "PRAGMA busy_timeout = 2000; SELECT count(*) FROM prefs;";
        try {
            Open(path, SQLITE_OPEN_READONLY, kProbe);
        } catch (const SqliteError&) {
            Open(FileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, kProbe);
        }
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db = nullptr;

private:
    void Open(const std::string& name, int flags, const char* setup) {
        int result = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (result == SQLITE_OK) result = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) {
            SqliteError error(db, "cannot open");
            sqlite3_close(db);
            db = nullptr;
            throw error;
        }
    }
};

std::optional<PlayerPrefs::Value> ReadValue(const Statement& row) {
    std::string_view type = row.Text(1);
    if (type == PlayerPrefs::TypeName(PlayerPrefs::Type::Int)) {
        if (row.ColumnType(2) != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 value = row.Int(2);
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (type == PlayerPrefs::TypeName(PlayerPrefs::Type::Float)) {
        switch (row.ColumnType(2)) {
            case SQLITE_FLOAT:
            case SQLITE_INTEGER: return static_cast<float>(row.Double(2));
            case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
            default: return std::nullopt;
        }
    }
    if (type == PlayerPrefs::TypeName(PlayerPrefs::Type::String) && row.ColumnType(2) == SQLITE_TEXT)
        return PlayerPrefs::Value(std::string(row.Text(2)));
    return std::nullopt;
}

// Exact comparison: -0 differs from 0 and a NaN equals itself, so only real changes are written.
bool SameValue(const PlayerPrefs::Value& a, const PlayerPrefs::Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Keeps an unreadable file (and its journal) for inspection instead of overwriting it.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path aside = base;
    for (int n = 1; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::filesystem::rename(file, aside);  // throws: better to stop than to overwrite
    std::error_code ignored;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path sidecar = file.string() + suffix;
        if (std::filesystem::exists(sidecar, ignored)) std::filesystem::rename(sidecar, aside.string() + suffix, ignored);
    }
    std::filesystem::remove(file.string() + "-shm", ignored);
    return aside;
}

}  // namespace

class PlayerPrefs::Database {
public:
    Database(const std::string& path, Access access)
        : readOnly(access == Access::ReadOnly),
          connection_(path, access),
          begin_(connection_.db, "BEGIN IMMEDIATE"),
          commit_(connection_.db, "COMMIT"),
          upsert_(connection_.db,
                  "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
          delete_(connection_.db, "DELETE FROM prefs WHERE key = ?1"),
          deleteAll_(connection_.db, "DELETE FROM prefs"),
          selectAll_(connection_.db, "SELECT key, type, value FROM prefs") {}

    void Load(std::map<std::string, Value, std::less<>>& values) {
        while (selectAll_.Next()) {
            std::string key(selectAll_.Text(0));
            if (auto value = ReadValue(selectAll_))
                values.emplace(std::move(key), std::move(*value));
            else
                LogWarning(kTag, "skipped the unreadable stored value of \"" + key + "\"");
        }
    }

    void Write(bool clearAll, const std::set<std::string, std::less<>>& keys,
               const std::map<std::string, Value, std::less<>>& values) {
        begin_.Run();
        try {
            if (clearAll) deleteAll_.Run();
            for (const std::string& key : keys) {
                if (auto it = values.find(key); it != values.end())
                    upsert_.BindText(1, key).BindText(2, TypeName(TypeOf(it->second))).BindValue(3, it->second).Run();
                else
                    delete_.BindText(1, key).Run();
            }
            commit_.Run();
        } catch (...) {
            if (!sqlite3_get_autocommit(connection_.db))
                sqlite3_exec(connection_.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    const bool readOnly;

private:
    Connection connection_;
    Statement begin_, commit_, upsert_, delete_, deleteAll_, selectAll_;
};

PlayerPrefs::PlayerPrefs(std::unique_ptr<Database> database) : database_(std::move(database)) {}
PlayerPrefs::PlayerPrefs(PlayerPrefs&&) noexcept = default;
PlayerPrefs& PlayerPrefs::operator=(PlayerPrefs&&) noexcept = default;
PlayerPrefs::~PlayerPrefs() = default;

PlayerPrefs PlayerPrefs::OpenReadOnly(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) throw std::runtime_error("preferences " + file.string() + ": no such file");
    try {
        PlayerPrefs prefs(std::make_unique<Database>(file.string(), Access::ReadOnly));
        prefs.database_->Load(prefs.values_);
        return prefs;
    } catch (const SqliteError& e) {
        throw std::runtime_error("preferences " + file.string() + ": " + e.what());
    }
}

PlayerPrefs PlayerPrefs::Open(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path() && !std::filesystem::create_directories(file.parent_path(), error) && error)
        throw std::runtime_error("cannot create the folder of " + file.string() + ": " + error.message());
    auto load = [&file] {
        PlayerPrefs prefs(std::make_unique<Database>(file.string(), Access::ReadWrite));
        prefs.database_->Load(prefs.values_);
        return prefs;
    };
    auto failure = [&file](const SqliteError& e) {
        return std::runtime_error("preferences " + file.string() + ": " + e.what());
    };
    try {
        return load();
    } catch (const SqliteError& e) {
        if (!IsCorruption(e.code)) throw failure(e);
        std::filesystem::path aside = MoveAside(file);
        LogError(kTag, file.string() + " is not a readable preferences database (" + e.what() + "); moved it to " +
                           aside.string() + " and starting empty");
    }
    try {
        return load();
    } catch (const SqliteError& e) {
        throw failure(e);
    }
}

PlayerPrefs PlayerPrefs::InMemory() { return PlayerPrefs(std::make_unique<Database>(":memory:", Access::ReadWrite)); }

bool PlayerPrefs::IsReadOnly() const { return database_->readOnly; }

const PlayerPrefs::Value* PlayerPrefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

template <class T>
const T* PlayerPrefs::FindAs(std::string_view key) const {
    const Value* value = Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = FindAs<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = FindAs<float>(key);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = FindAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.contains(key); }

void PlayerPrefs::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    dirty_.insert(it->first);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    dirty_.insert(it->first);
    values_.erase(it);
}

void PlayerPrefs::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool PlayerPrefs::Save() {
    if (!HasUnsavedChanges()) return true;
    if (IsReadOnly()) return false;  // the owner said once that nothing will be kept
    try {
        database_->Write(clearAll_, dirty_, values_);
    } catch (const SqliteError& e) {
        LogError(kTag, std::string("save failed, nothing was written: ") + e.what());
        return false;
    }
    clearAll_ = false;
    dirty_.clear();
    return true;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

std::string_view PlayerPrefs::TypeName(Type type) {
    switch (type) {
        case Type::Int: return "int";
        case Type::Float: return "float";
        case Type::String: break;
    }
    return "string";
}

}  // namespace engine
