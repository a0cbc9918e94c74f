#include "engine/io/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/io/FileText.h"
#include "engine/io/SqliteStatement.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

enum class Access { ReadWrite, ReadOnly, Backup };

constexpr std::string_view kPrefsTag = "PlayerPrefs";

bool IsCorruption(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// Marks a file this store has saved ("WRAP"), so that a schema it no longer understands is
// known as damage rather than taken for another program's database.
constexpr std::uint32_t kApplicationId = 0x57524150;

bool SavedByThisStore(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[72] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    const std::uint32_t id = std::uint32_t(header[68]) << 24 | std::uint32_t(header[69]) << 16 |
                             std::uint32_t(header[70]) << 8 | std::uint32_t(header[71]);
    return id == kApplicationId;
}

// A file that cannot be used as the store it was saved as, as opposed to one that cannot be reached.
bool IsDamage(const SqliteError& error, const std::filesystem::path& file) {
    return IsCorruption(error.primaryCode()) || (error.primaryCode() == SQLITE_ERROR && SavedByThisStore(file));
}

// The store keeps a float as a double and an int as an integer.
SqliteStatement& BindValue(SqliteStatement& statement, int index, const PlayerPrefs::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return statement.BindInt64(index, *i);
    if (const auto* f = std::get_if<float>(&value)) return statement.BindDouble(index, *f);
    return statement.BindText(index, std::get<std::string>(value));
}

// A wait on a lock lets the game and the prefs tool share the file. At NORMAL a commit is
// not synced: it survives the program's crash at once and the system's once written back;
// Sync() (on pause and quit) and each checkpoint make it durable. A torn WAL is dropped
// whole, so a save is never half kept. The WAL is checkpointed every 256 pages and cut back
// after, so it stays near a megabyte. The store writes only its three type names; the type
// CHECK, which SQLite evaluates through a temporary table on every write, guards other writers.
constexpr const char* kSetup =
    "PRAGMA busy_timeout = 2000;"
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = NORMAL;"
    "PRAGMA wal_autocheckpoint = 256;"
    "PRAGMA journal_size_limit = 1048576;"
    "PRAGMA ignore_check_constraints = ON;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS prefs_digest ("
    " id INTEGER PRIMARY KEY CHECK (id = 0),"
    " rows INTEGER NOT NULL,"
    " digest INTEGER NOT NULL);";

// The copy of the last committed save. It is not synced: a lost copy only matters when the
// store is damaged too, WAL drops a torn write, and the copy is checked before it is used.
// A save changes a few of its pages, so a short WAL suffices. Its writes are the store's own.
constexpr const char* kBackupSetup =
    "PRAGMA busy_timeout = 2000;"
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = OFF;"
    "PRAGMA wal_autocheckpoint = 64;"
    "PRAGMA journal_size_limit = 262144;"
    "PRAGMA ignore_check_constraints = ON;";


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
        if (access == Access::Backup) {
            Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kBackupSetup);
            return;
        }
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

std::optional<PlayerPrefs::Value> ReadValue(const SqliteStatement& row) {
    std::string_view type = row.Text(1);
    if (type == PlayerPrefs::TypeName(PlayerPrefs::Type::Int)) {
        if (row.ColumnType(2) != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 value = row.Int64(2);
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

// SQLite notices a broken page but not a changed byte inside a value, so the store keeps its
// own check: the row count and the XOR of one hash per row. A save updates it from the rows
// it changes alone.
struct Digest {
    std::int64_t rows = 0;
    std::uint64_t hash = 0;

    void Add(std::uint64_t row) { ++rows, hash ^= row; }
    void Remove(std::uint64_t row) { --rows, hash ^= row; }
    bool operator==(const Digest&) const = default;
};

// FNV-1a over the row's columns as stored, each preceded by its kind and length. Every step
// is invertible, so one changed byte always changes the hash.
class RowHash {
public:
    std::uint64_t Of(const SqliteStatement& row, int keyColumn) {
        Column(SQLITE_TEXT, row.Text(keyColumn));
        Column(SQLITE_TEXT, row.Text(keyColumn + 1));
        const int value = keyColumn + 2;
        switch (int kind = row.ColumnType(value)) {
            case SQLITE_INTEGER: return Number(kind, std::bit_cast<std::uint64_t>(row.Int64(value)));
            case SQLITE_FLOAT: return Number(kind, std::bit_cast<std::uint64_t>(row.Double(value)));
            case SQLITE_NULL: Column(kind, {}); break;
            default: Column(kind, row.Bytes(value)); break;
        }
        return state_;
    }

private:
    std::uint64_t Number(int kind, std::uint64_t bits) {
        char bytes[8];
        for (char& b : bytes) b = static_cast<char>(bits & 0xff), bits >>= 8;
        Column(kind, std::string_view(bytes, sizeof bytes));
        return state_;
    }
    void Column(int kind, std::string_view bytes) {
        Byte(static_cast<unsigned char>(kind));
        for (std::size_t n = bytes.size(), i = 0; i < 8; ++i, n >>= 8) Byte(static_cast<unsigned char>(n & 0xff));
        for (char c : bytes) Byte(static_cast<unsigned char>(c));
    }
    void Byte(unsigned char b) { state_ = (state_ ^ b) * 0x100000001b3ULL; }

    std::uint64_t state_ = 0xcbf29ce484222325ULL;
};


// An absent or empty file is what SQLite would quietly open as a new, empty database.
bool NeverSaved(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? !std::filesystem::exists(file, error) : size == 0;
}

// The statements of one connection to a store's tables: the store itself or its backup.
class StoreTables {
public:
    explicit StoreTables(sqlite3* db)
        : db_(db),
          begin_(db, "BEGIN IMMEDIATE"),
          beginRead_(db, "BEGIN"),
          commit_(db, "COMMIT"),
          upsert_(db,
                  "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
          delete_(db, "DELETE FROM prefs WHERE key = ?1"),
          deleteAll_(db, "DELETE FROM prefs"),
          selectAll_(db, "SELECT key, type, value FROM prefs"),
          selectOne_(db, "SELECT key, type, value FROM prefs WHERE key = ?1"),
          integrity_(db, "PRAGMA integrity_check(1)"),
          hasDigest_(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs_digest'") {}

    /// Reads every row from one snapshot, after SQLite's own check and against the stored
    /// digest; a disagreement throws SqliteError with SQLITE_CORRUPT.
    void Load(std::map<std::string, PlayerPrefs::Value, std::less<>>& values) {
        beginRead_.Run();
        std::map<std::string, PlayerPrefs::Value, std::less<>> loaded;
        std::vector<std::string> unreadable;
        Digest found;
        std::optional<Digest> stored;
        try {
            const bool sound = integrity_.Step() && integrity_.Text(0) == "ok";
            const std::string problem(integrity_.Text(0));
            integrity_.Reset();
            if (!sound) throw SqliteError("SQLite's integrity check says: " + problem, SQLITE_CORRUPT);
            while (selectAll_.Step()) {
                std::string key(selectAll_.Text(0));
                if (auto value = ReadValue(selectAll_))
                    loaded.emplace(key, std::move(*value));
                else
                    unreadable.push_back(key);
                found.Add(RowHash().Of(selectAll_, 0));
            }
            stored = StoredDigest();
            commit_.Run();
        } catch (...) {
            EndTransaction();
            throw;
        }
        if (stored && *stored != found)
            throw SqliteError("the stored values do not match their digest (" + std::to_string(found.rows) + " rows, " +
                                  std::to_string(stored->rows) + " expected)",
                              SQLITE_CORRUPT);
        for (const std::string& key : unreadable) LogWarning(kPrefsTag, "skipped the unreadable stored value of \"" + key + "\"");
        values = std::move(loaded);
    }

    /// Writes the changed keys (after deleting every row for `clearAll`) and the digest that
    /// follows from them, in one transaction.
    void Write(bool clearAll, const std::set<std::string, std::less<>>& keys,
               const std::map<std::string, PlayerPrefs::Value, std::less<>>& values) {
        begin_.Run();
        try {
            // A file written before the digest existed gets one (and the mark) on its first save.
            std::optional<Digest> stored = StoredDigest();
            Digest digest = stored ? *stored : ScanDigest();
            if (!marked_)
                SqliteStatement(db_, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str()).Run();
            if (clearAll) {
                deleteAll_.Run();
                digest = {};
            }
            for (const std::string& key : keys) {
                if (auto old = StoredRowHash(key)) digest.Remove(*old);
                if (auto it = values.find(key); it != values.end()) {
                    upsert_.BindText(1, key).BindText(2, PlayerPrefs::TypeName(PlayerPrefs::TypeOf(it->second)));
                    BindValue(upsert_, 3, it->second).Run();
                    digest.Add(StoredRowHash(key).value());  // as stored: SQLite keeps a NaN as NULL
                } else {
                    delete_.BindText(1, key).Run();
                }
            }
            Prepared(writeDigest_, "INSERT OR REPLACE INTO prefs_digest (id, rows, digest) VALUES (0, ?1, ?2)")
                .BindInt64(1, digest.rows)
                .BindInt64(2, std::bit_cast<sqlite3_int64>(digest.hash))
                .Run();
            commit_.Run();
            marked_ = true;
        } catch (...) {
            EndTransaction();
            throw;
        }
    }

    /// Rows as counted by the digest, or none when there is no digest yet.
    std::optional<std::int64_t> StoredRows() {
        auto digest = StoredDigest();
        return digest ? std::optional(digest->rows) : std::nullopt;
    }

private:
    void EndTransaction() {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    // None for a file written before the digest existed, or never saved since.
    std::optional<Digest> StoredDigest() {
        if (!digestTableSeen_) {
            digestTableSeen_ = hasDigest_.Step() && hasDigest_.Int64(0) > 0;
            hasDigest_.Reset();
            if (!digestTableSeen_) return std::nullopt;
        }
        SqliteStatement& select = Prepared(readDigest_, "SELECT rows, digest FROM prefs_digest WHERE id = 0");
        if (!select.Step()) return std::nullopt;
        Digest digest{select.Int64(0), std::bit_cast<std::uint64_t>(select.Int64(1))};
        select.Reset();
        return digest;
    }

    // The digest table may not exist when the store is opened, only once it is written.
    SqliteStatement& Prepared(std::optional<SqliteStatement>& slot, const char* sql) {
        if (!slot) slot.emplace(db_, sql);
        return *slot;
    }

    Digest ScanDigest() {
        Digest digest;
        while (selectAll_.Step()) digest.Add(RowHash().Of(selectAll_, 0));
        return digest;
    }

    std::optional<std::uint64_t> StoredRowHash(const std::string& key) {
        if (!selectOne_.BindText(1, key).Step()) return std::nullopt;
        std::uint64_t hash = RowHash().Of(selectOne_, 0);
        selectOne_.Reset();
        return hash;
    }

    sqlite3* db_;
    SqliteStatement begin_, beginRead_, commit_, upsert_, delete_, deleteAll_, selectAll_, selectOne_, integrity_, hasDigest_;
    std::optional<SqliteStatement> readDigest_, writeDigest_;
    bool marked_ = false;
    bool digestTableSeen_ = false;  // a table is not dropped behind the store's back
};

// SQLite's online backup: the whole database from one snapshot of `from`, in one transaction.
void Copy(sqlite3* from, sqlite3* to, const std::string& toPath) {
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    if (!copy) throw SqliteError(to, "cannot start copying to " + toPath);
    const int stepped = sqlite3_backup_step(copy, -1);
    const int finished = sqlite3_backup_finish(copy);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) throw SqliteError(to, "cannot copy to " + toPath);
}

// Commits made by another connection since the last call show as a new number.
sqlite3_int64 DataVersion(SqliteStatement& query) {
    const sqlite3_int64 version = query.Step() ? query.Int64(0) : -1;
    query.Reset();
    return version;
}

}  // namespace

class PlayerPrefs::Database {
public:
    Database(const std::string& path, Access access)
        : readOnly(access == Access::ReadOnly),
          connection_(path, access),
          tables_(connection_.db),
          dataVersion_(connection_.db, "PRAGMA data_version") {
        if (access == Access::ReadWrite && path != ":memory:") backupPath_ = BackupPath(path);
    }

    static std::string BackupPath(const std::string& path) { return path + ".backup"; }

    void Load(std::map<std::string, Value, std::less<>>& values) { tables_.Load(values); }
    /// Whether a save has ever been committed to the file (it has a digest from then on).
    bool EverSaved() { return tables_.StoredRows().has_value(); }

    void Write(bool clearAll, const std::set<std::string, std::less<>>& keys,
               const std::map<std::string, Value, std::less<>>& values) {
        // Another program's save is not in the backup: it is copied whole again.
        if (DataVersion(dataVersion_) != seenVersion_) backupCurrent_ = false;
        tables_.Write(clearAll, keys, values);
        seenVersion_ = DataVersion(dataVersion_);
    }

    /// Brings the backup next to the store up to the save just committed (nothing for an
    /// in-memory or read-only store): the first save of a run copies the whole store, later
    /// ones repeat their own changes on the copy. A failure keeps the save, is told once,
    /// and the next save copies the whole store again.
    void BackUp(bool clearAll, const std::set<std::string, std::less<>>& keys,
                const std::map<std::string, Value, std::less<>>& values) {
        if (backupPath_.empty()) return;
        try {
            if (!backup_) backup_ = std::make_unique<Connection>(backupPath_, Access::Backup);
            if (backupCurrent_) {
                backupTables_->Write(clearAll, keys, values);
            } else {
                Copy(connection_.db, backup_->db, backupPath_);
                // A whole copy bypasses the automatic checkpoints: without this its WAL only grows.
                if (sqlite3_wal_checkpoint_v2(backup_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
                    throw SqliteError(backup_->db, "cannot checkpoint " + backupPath_);
                if (!backupTables_) backupTables_.emplace(backup_->db);
                backupCurrent_ = true;
            }
        } catch (const SqliteError& e) {
            if (!backupFailed_) LogWarning(kPrefsTag, std::string("saved, but the backup failed: ") + e.what());
            backupFailed_ = true;
            backupCurrent_ = false;
        }
    }

    /// Syncs the WAL, which holds every commit since the last checkpoint; throws SqliteError.
    void Sync() {
        sqlite3_file* wal = nullptr;
        if (sqlite3_file_control(connection_.db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) != SQLITE_OK)
            throw SqliteError(connection_.db, "cannot reach the write-ahead log");
        if (!wal || !wal->pMethods) return;  // not opened yet: nothing was written
        if (const int result = wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL); result != SQLITE_OK)
            throw SqliteError("cannot sync the write-ahead log", result);
    }

    /// Rows in the checked backup at `from`; throws SqliteError when it cannot be used.
    static std::int64_t CheckedRows(const std::string& from) {
        Database backup(from, Access::ReadOnly);
        std::map<std::string, Value, std::less<>> values;
        backup.Load(values);
        return static_cast<std::int64_t>(values.size());
    }

    /// Replaces the (absent) file at `path` by a checked copy of the backup at `from`.
    static void Restore(const std::string& from, const std::string& path) {
        Database backup(from, Access::ReadOnly);
        std::map<std::string, Value, std::less<>> ignored;
        backup.Load(ignored);
        Connection restored(path, Access::ReadWrite);
        Copy(backup.connection_.db, restored.db, path);
    }

    const bool readOnly;

private:
    Connection connection_;
    StoreTables tables_;
    SqliteStatement dataVersion_;
    sqlite3_int64 seenVersion_ = -1;
    std::string backupPath_;
    std::unique_ptr<Connection> backup_;
    std::optional<StoreTables> backupTables_;  // once the backup holds the tables
    bool backupCurrent_ = false;               // it holds the last save
    bool backupFailed_ = false;
};

PlayerPrefs::PlayerPrefs(std::unique_ptr<Database> database) : database_(std::move(database)) {}
PlayerPrefs::PlayerPrefs(PlayerPrefs&&) noexcept = default;
PlayerPrefs& PlayerPrefs::operator=(PlayerPrefs&&) noexcept = default;
PlayerPrefs::~PlayerPrefs() = default;

namespace {

// Whether the backup at `path` is something a store that holds no save must not replace: a
// checked backup with values, or one that cannot be read (it is kept for a look).
bool BackupHoldsAState(const std::string& path, std::int64_t (*checkedRows)(const std::string&)) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return false;
    try {
        return checkedRows(path) > 0;
    } catch (const SqliteError&) {
        return true;
    }
}

}  // namespace

// SQLite opens an absent or empty file as a new database, and a store opened that way holds
// no save until its first one: with a backup holding a state, that is damage, not a fresh start.
std::optional<std::string> PlayerPrefs::OpenOrNotASave(const std::filesystem::path& file, bool readOnly,
                                                       std::optional<PlayerPrefs>& opened) {
    const Access access = readOnly ? Access::ReadOnly : Access::ReadWrite;
    const std::string backup = Database::BackupPath(file.string());
    if (NeverSaved(file)) {
        if (BackupHoldsAState(backup, &Database::CheckedRows)) {
            std::error_code ignored;
            return std::filesystem::exists(file, ignored) ? "the file is empty" : "the file is missing";
        }
        if (access == Access::ReadOnly && !std::filesystem::exists(file))
            throw std::runtime_error("preferences " + file.string() + ": no such file");
    }
    PlayerPrefs prefs(std::make_unique<Database>(file.string(), access));
    prefs.database_->Load(prefs.values_);
    if (prefs.values_.empty() && !prefs.database_->EverSaved() && BackupHoldsAState(backup, &Database::CheckedRows))
        return "it holds no save";
    opened.emplace(std::move(prefs));
    return std::nullopt;
}

PlayerPrefs PlayerPrefs::OpenReadOnly(const std::filesystem::path& file) {
    std::optional<std::string> damage;
    try {
        std::optional<PlayerPrefs> opened;
        damage = OpenOrNotASave(file, true, opened);
        if (opened) return std::move(*opened);
    } catch (const SqliteError& e) {
        if (!IsDamage(e, file)) throw std::runtime_error("preferences " + file.string() + ": " + e.what());
        damage = e.what();
    }
    // Nothing may be moved or mended here; the last good save is read in its place.
    const std::string backup = Database::BackupPath(file.string());
    std::error_code ignored;
    if (std::filesystem::exists(backup, ignored)) try {
            PlayerPrefs prefs(std::make_unique<Database>(backup, Access::ReadOnly));
            prefs.database_->Load(prefs.values_);
            LogWarning(kPrefsTag, file.string() + " is damaged (" + *damage + "); reading the last good save from " +
                                      backup + " instead");
            return prefs;
        } catch (const SqliteError& e) {
            *damage += "; the backup too: " + std::string(e.what());
        }
    throw std::runtime_error("preferences " + file.string() + " is damaged: " + *damage);
}

PlayerPrefs PlayerPrefs::Open(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path() && !std::filesystem::create_directories(file.parent_path(), error) && error)
        throw std::runtime_error("cannot create the folder of " + file.string() + ": " + error.message());
    auto failure = [&file](const SqliteError& e) {
        return std::runtime_error("preferences " + file.string() + ": " + e.what());
    };
    std::optional<std::string> damage;
    try {
        std::optional<PlayerPrefs> opened;
        damage = OpenOrNotASave(file, false, opened);
        if (opened) return std::move(*opened);
    } catch (const SqliteError& e) {
        if (!IsDamage(e, file)) throw failure(e);
        damage = e.what();
    }
    const std::string backup = Database::BackupPath(file.string());
    std::error_code ignored;
    const bool present = std::filesystem::exists(file, ignored);
    std::filesystem::path aside = SetAside(file);
    std::string outcome = "restored the last good save from " + backup;
    if (!std::filesystem::exists(backup, ignored)) {
        outcome = "started empty (no backup to restore)";
    } else try {
            Database::Restore(backup, file.string());
        } catch (const SqliteError& e) {
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ignored);
            // The empty store's first save would replace it, whatever made it unusable here.
            const std::filesystem::path backupAside = SetAside(backup);
            outcome = "started empty (the backup " + backup + " is unusable: " + e.what() + "; kept it as " +
                      backupAside.string() + ")";
        }
    LogWarning(kPrefsTag, file.string() + " is damaged (" + *damage + "); " +
                              (present ? "kept it as " + aside.string() + " and " : std::string()) + outcome);
    try {
        PlayerPrefs prefs(std::make_unique<Database>(file.string(), Access::ReadWrite));
        prefs.database_->Load(prefs.values_);
        return prefs;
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
        LogError(kPrefsTag, std::string("save failed, nothing was written: ") + e.what());
        ++failedSaves_;
        return false;
    }
    database_->BackUp(clearAll_, dirty_, values_);
    clearAll_ = false;
    dirty_.clear();
    unsynced_ = true;
    return true;
}

bool PlayerPrefs::Sync() {
    if (!unsynced_) return true;
    try {
        database_->Sync();
    } catch (const SqliteError& e) {
        LogError(kPrefsTag, std::string("saved, but cannot make it durable: ") + e.what());
        return false;
    }
    unsynced_ = false;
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
