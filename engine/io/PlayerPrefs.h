#pragma once
// The persistent preferences store: typed values by key, read and written in memory and
// committed to an SQLite file by Save(). Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    enum class Type { Int, Float, String };  // the order of Value's alternatives
    using Value = std::variant<std::int32_t, float, std::string>;

    struct Entry {
        std::string key;
        Value value;
        Type type() const { return TypeOf(value); }
    };

    static constexpr std::string_view kFileName = "prefs.sqlite";

    /// Opens (creating the folder and the file if needed) and loads the store. A file that
    /// is not a database is moved aside as "<file>.corrupt-<UTC time>" and the store starts
    /// empty. Throws std::runtime_error when the file cannot be opened or read at all.
    static PlayerPrefs Open(const std::filesystem::path& file);
    /// Loads an existing file without ever writing to it or its folder (a data folder that
    /// cannot be written): changes stay in memory and Save() returns false. Throws
    /// std::runtime_error when the file is missing or cannot be read.
    static PlayerPrefs OpenReadOnly(const std::filesystem::path& file);
    /// A store that behaves the same but keeps nothing after it is gone.
    static PlayerPrefs InMemory();

    PlayerPrefs(PlayerPrefs&&) noexcept;
    PlayerPrefs& operator=(PlayerPrefs&&) noexcept;
    ~PlayerPrefs();

    // A key holding another type reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    const Value* Find(std::string_view key) const;

    // Setting a key replaces its value and its type.
    void SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void Set(std::string_view key, Value value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Commits every change since the last successful save in one transaction, or none of
    /// them (logged; they stay pending for the next save). Free when nothing changed;
    /// false without a word for a read-only store.
    bool Save();
    /// Waits until every save so far is on the disk. A save alone survives the program's
    /// crash at once, and the system's once the kernel has written it back or the next
    /// checkpoint has synced it. False (logged) when the disk refuses. Free when nothing
    /// was saved since the last sync.
    bool Sync();
    bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }
    /// Saves that could not commit (a read-only store's are not counted).
    int failedSaveCount() const { return failedSaves_; }
    bool IsReadOnly() const;

    /// Every entry, sorted by key.
    std::vector<Entry> Entries() const;

    static Type TypeOf(const Value& value) { return static_cast<Type>(value.index()); }
    /// "int", "float" or "string", as stored in the file and printed by the tools.
    static std::string_view TypeName(Type type);

private:
    class Database;
    explicit PlayerPrefs(std::unique_ptr<Database> database);
    /// The loaded store in `opened`, or why it is no save while its backup holds one.
    static std::optional<std::string> OpenOrNotASave(const std::filesystem::path& file, bool readOnly,
                                                     std::optional<PlayerPrefs>& opened);
    template <class T>
    const T* FindAs(std::string_view key) const;

    std::unique_ptr<Database> database_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys written or deleted since the last save
    bool clearAll_ = false;                     // DeleteAll() since the last save
    bool unsynced_ = false;                     // a save since the last Sync()
    int failedSaves_ = 0;
};

}  // namespace engine
