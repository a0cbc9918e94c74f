/*
 * Checks that a key-value store in a SQLite file gives back exactly what was saved, through
 * damage, killed processes and writes by other programs. The usual path is set, Save, reopen the
 * same path and compare, while SqliteFile, ReadFile and WriteFile go round the store to inspect or
 * alter the file. Save also keeps a second file, named with .backup, from which a damaged store is
 * restored, and Open moves the damaged one to a name with .corrupt-. Messages are read through a
 * ScopedCapture, which must exist before the call whose messages it checks.
 */
#include "engine/io/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <thread>

#include "engine/platform/PlatformLog.h"
#include "support/SyncCountingVfs.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Reaches the file the way another program would, behind the store's back.
class SqliteFile {
public:
    // Holds the connection for its lifetime. Used as a temporary, it closes at the end of the
    // statement and is out of the way of the store's next access.
    explicit SqliteFile(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~SqliteFile() { sqlite3_close(db_); }
    // ASSERT_EQ needs a function returning void, and when it fails it leaves Exec only; the
    // calling test goes on.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }
    std::string QueryText(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        std::string text = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

// Binary mode keeps the bytes exact, which the tests that flip or compare them need. A missing or
// empty file gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Compares floats by representation, because == takes -0.0f and 0.0f for equal.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

class PlayerPrefsTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // The "data" folder does not exist yet, so Open has to create it. The initialiser uses dir,
    // which must therefore be declared first.
    std::filesystem::path file = dir.path() / "data" / std::string(PlayerPrefs::kFileName);
};

TEST_F(PlayerPrefsTest, SaveSurvivesReopeningWithExactValues) {
    // The length is given because a string built from the bare literal would stop at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        prefs.SetInt("LevelID", 7);
        prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetFloat("negativeZero", -0.0f);
        prefs.SetFloat("infinity", std::numeric_limits<float>::infinity());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("MusicSound", "ON");
        prefs.SetString("empty", "");
        prefs.SetString("nul", withNul);
        prefs.SetString("Lingo Language", "Türkçe 日本語");
        // Pasted into an SQL statement this key would end the string literal; it must be stored as
        // plain data.
        prefs.SetString("quote'); DROP TABLE prefs; --", "x");
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    EXPECT_EQ(prefs.GetInt("LevelID"), 7);
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Bits(prefs.GetFloat("tenth")), Bits(0.1f));
    EXPECT_EQ(Bits(prefs.GetFloat("negativeZero")), Bits(-0.0f));
    EXPECT_EQ(prefs.GetFloat("infinity"), std::numeric_limits<float>::infinity());
    // With 1 as the default, a missing key would read as 1 and fail, so the NaN must come from the
    // file.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1)));
    EXPECT_EQ(prefs.GetString("MusicSound"), "ON");
    EXPECT_TRUE(prefs.HasKey("empty"));
    // A stored empty string is a value of its own and must not be mistaken for a missing key.
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("nul"), withNul);
    EXPECT_EQ(prefs.GetString("Lingo Language"), "Türkçe 日本語");
    EXPECT_EQ(prefs.GetString("quote'); DROP TABLE prefs; --"), "x");
    EXPECT_EQ(prefs.Entries().size(), 12u);
}

TEST_F(PlayerPrefsTest, ChangesStayInMemoryUntilSave) {
    {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        prefs.SetInt("saved", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("saved", 2);
        prefs.SetInt("unsaved", 3);
        EXPECT_EQ(prefs.GetInt("saved"), 2);  // reads see the change at once
        EXPECT_TRUE(prefs.HasUnsavedChanges());
    }
    // The first store went out of scope with changes pending and dropped them: closing does not
    // save.
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    EXPECT_EQ(prefs.GetInt("saved"), 1);
    EXPECT_FALSE(prefs.HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, KeyOfAnotherTypeReadsAsTheDefault) {
    PlayerPrefs prefs = PlayerPrefs::InMemory();
    prefs.SetFloat("f", 1.5f);
    prefs.SetString("s", "12");
    prefs.SetInt("i", 4);

    // Reads do not convert: the float 1.5 is no int, the string "12" is not parsed, and the int 4
    // is not widened to a float. The key exists all the same, as HasKey shows.
    EXPECT_EQ(prefs.GetInt("f", 9), 9);
    EXPECT_EQ(prefs.GetString("f", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("s", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetInt("s", 9), 9);
    EXPECT_EQ(prefs.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetInt("missing", -1), -1);
    EXPECT_TRUE(prefs.HasKey("f"));
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheTypeInTheFile) {
    {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        prefs.SetString("k", "text");
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("k", 5);
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    EXPECT_EQ(prefs.GetInt("k"), 5);
    // The key has one type at a time. The old string is gone from the file and the default comes
    // back.
    EXPECT_EQ(prefs.GetString("k", "gone"), "gone");
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFile) {
    {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("b");
        EXPECT_FALSE(prefs.HasKey("b"));
        ASSERT_TRUE(prefs.Save());
    }
    {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        EXPECT_EQ(prefs.Entries().size(), 2u);
        EXPECT_FALSE(prefs.HasKey("b"));
        // Clears "a" and "c" in memory. The save has to apply the clearing before the new key, or
        // "afterClear" would be lost with the rest.
        prefs.DeleteAll();
        prefs.SetInt("afterClear", 4);  // a write after DeleteAll in the same save is kept
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    ASSERT_EQ(prefs.Entries().size(), 1u);
    EXPECT_EQ(prefs.GetInt("afterClear"), 4);
}

TEST_F(PlayerPrefsTest, EntriesAreSortedByKeyWithTheirTypes) {
    PlayerPrefs prefs = PlayerPrefs::InMemory();
    prefs.SetString("b", "x");
    prefs.SetFloat("c", 0.5f);
    prefs.SetInt("a", 1);
    std::vector<std::string> listed;
    for (const auto& entry : prefs.Entries())
        listed.push_back(entry.key + "=" + std::string(PlayerPrefs::TypeName(entry.type())));
    EXPECT_THAT(listed, ElementsAre("a=int", "b=string", "c=float"));
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyChangedKeys) {
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    prefs.SetInt("mine", 1);
    prefs.SetInt("theirs", 1);
    ASSERT_TRUE(prefs.Save());

    // The open store still holds 1 for this key. A save that wrote every key would put that 1 over
    // the 42.
    SqliteFile(file).Exec("UPDATE prefs SET value = 42 WHERE key = 'theirs'");  // e.g. the prefs tool
    prefs.SetInt("theirs", 1);  // the same value is no change
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    prefs.SetInt("mine", 2);
    ASSERT_TRUE(prefs.Save());

    SqliteFile check(file);
    EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'mine'"), "2");
    EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'theirs'"), "42");
}

TEST_F(PlayerPrefsTest, FailingWriteRollsBackTheWholeSave) {
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    prefs.SetInt("old", 1);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    // Makes SQLite refuse one particular key, so that the save fails halfway, after it has begun
    // to write.
    SqliteFile(file).Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");

    prefs.SetInt("a", 2);       // written before the failing key
    prefs.SetInt("poison", 3);
    prefs.SetInt("z", 4);       // would be written after it
    prefs.DeleteKey("old");
    PlatformLog::ScopedCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "refused by test"));
    {
        SqliteFile check(file);
        EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'a'"), "1");
        EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'old'"), "1");
        // Still the two rows of the first save: neither "poison" nor "z" got in, and the deletion
        // of "old" was undone too.
        EXPECT_EQ(check.QueryText("SELECT count(*) FROM prefs"), "2");
        // With the trigger gone, the second Save can succeed with the very changes that the first
        // one failed to write.
        check.Exec("DROP TRIGGER refuse");
    }

    EXPECT_TRUE(prefs.HasUnsavedChanges());  // kept for the next attempt
    ASSERT_TRUE(prefs.Save());
    PlayerPrefs reopened = PlayerPrefs::Open(file);
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetInt("poison"), 3);
    EXPECT_EQ(reopened.GetInt("z"), 4);
    EXPECT_FALSE(reopened.HasKey("old"));
}

TEST_F(PlayerPrefsTest, FileThatIsNotADatabaseWithoutABackupIsKeptAsideAndTheStoreStartsEmpty) {
    std::filesystem::create_directories(file.parent_path());
    // Lacks the fixed text with which a SQLite file begins, so SQLite refuses it as a database.
    const std::string garbage(8192, 'x');
    std::ofstream(file, std::ios::binary) << garbage;

    PlatformLog::ScopedCapture log;
    {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        EXPECT_TRUE(prefs.Entries().empty());
        prefs.SetInt("fresh", 1);
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "kept it as " + file.string() + ".corrupt-"));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "started empty (no backup to restore)"));

    std::vector<std::filesystem::path> aside;
    for (const auto& item : std::filesystem::directory_iterator(file.parent_path()))
        if (item.path().filename().string().starts_with("prefs.sqlite.corrupt-")) aside.push_back(item.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), garbage);
    EXPECT_EQ(PlayerPrefs::Open(file).GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, AnotherProgramsDatabaseIsLeftAlone) {
    std::filesystem::create_directories(file.parent_path());
    // A sound database whose table has other columns. This is no damage, so Open must throw and
    // not move the file aside as it does with a broken one.
    SqliteFile(file).Exec("CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('keep me')");
    EXPECT_THROW(PlayerPrefs::Open(file), std::runtime_error);
    EXPECT_EQ(SqliteFile(file).QueryText("SELECT name FROM prefs"), "keep me");
}

TEST_F(PlayerPrefsTest, UnusableFolderThrowsWithThePath) {
    // A plain file takes the name of the folder, so the folder cannot be created.
    std::ofstream(dir.path() / "data") << "a file where the folder should be";
    try {
        PlayerPrefs::Open(file);
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.parent_path().string()));
    }
}

// The table as files written before the store kept a digest have it.
void WriteFileWithoutDigest(const std::filesystem::path& file, const std::string& rows) {
    // The rows are pasted in as SQL tuples. The table checks the type names but not the values, so
    // a test can store a value that contradicts its type.
    std::filesystem::create_directories(file.parent_path());
    SqliteFile(file).Exec(
        "PRAGMA journal_mode = WAL;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
        " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES " + rows);
}

TEST_F(PlayerPrefsTest, UnreadableStoredValuesAreSkippedWithAWarning) {
    // One row is good and four have a value that does not fit the declared type. 4294967296 is
    // 2^32, too large for a 32-bit int; cut to 32 bits it would wrongly read as 0.
    WriteFileWithoutDigest(file,
                           "('good', 'int', 1), ('textInt', 'int', 'abc'), ('bigInt', 'int', 4294967296),"
                           " ('numberString', 'string', 5), ('blobFloat', 'float', x'00')");

    PlatformLog::ScopedCapture log;
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    ASSERT_EQ(prefs.Entries().size(), 1u);
    EXPECT_EQ(prefs.GetInt("good"), 1);
    for (const char* key : {"textInt", "bigInt", "numberString", "blobFloat"})
        EXPECT_TRUE(log.Contains(LogSeverity::Warning, std::string("\"") + key + "\"")) << key;
}

TEST_F(PlayerPrefsTest, FileWithoutADigestIsReadAndIsCheckedAfterItsFirstSave) {
    WriteFileWithoutDigest(file, "('LevelID', 'int', 7), ('CurrentLevelID', 'int', 9)");
    {
        PlatformLog::ScopedCapture log;
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        EXPECT_EQ(prefs.GetInt("LevelID"), 7);
        // Without a digest there is nothing to compare, so an older file opens without a warning.
        EXPECT_TRUE(log.entries().empty());
        prefs.SetInt("CurrentLevelID", 10);
        ASSERT_TRUE(prefs.Save());
    }
    // Changes a value but not the digest, which the save above has added. Open must notice the
    // mismatch and take 7 and 10 from the backup.
    SqliteFile(file).Exec("UPDATE prefs SET value = 1 WHERE key = 'LevelID'");  // a change nobody saved
    PlatformLog::ScopedCapture log;
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "do not match their digest"));
    EXPECT_EQ(prefs.GetInt("LevelID"), 7);
    EXPECT_EQ(prefs.GetInt("CurrentLevelID"), 10);
}

// The dot after the full file name matters: files kept aside for the backup, named with
// .backup.corrupt-, do not match when the store itself is asked for.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> aside;
    for (const auto& item : std::filesystem::directory_iterator(file.parent_path()))
        if (item.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
            aside.push_back(item.path());
    return aside;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The stored progress of a player, saved and closed as the game leaves it.
void SaveProgress(const std::filesystem::path& file) {
    // The store is closed on return, so the tests can read and rewrite the bytes of its file.
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    prefs.SetInt("LevelID", 7);
    prefs.SetInt("CurrentLevelID", 9);
    prefs.SetString("MusicSound", "OFF");
    ASSERT_TRUE(prefs.Save());
}

void ExpectSavedProgress(const PlayerPrefs& prefs) {
    EXPECT_EQ(prefs.GetInt("LevelID"), 7);
    EXPECT_EQ(prefs.GetInt("CurrentLevelID"), 9);
    EXPECT_EQ(prefs.GetString("MusicSound"), "OFF");
    // The count catches keys that should not be there, which the reads above would miss.
    EXPECT_EQ(prefs.Entries().size(), 3u);
}

// The offset just past the record of `key` (its text followed by the type "int").
std::size_t AfterIntRecordOf(const std::string& bytes, const std::string& key) {
    // "LevelID" also occurs inside "CurrentLevelID", so a match with a letter before it is
    // skipped. The result is the first byte of the value: a key of 7 letters found at 100 gives
    // 100 + 7 + 3 = 110. Without a match it is npos, on which at() throws in the callers.
    for (std::size_t at = bytes.find(key + "int"); at != std::string::npos; at = bytes.find(key + "int", at + 1))
        if (at == 0 || !std::isalpha(static_cast<unsigned char>(bytes[at - 1]))) return at + key.size() + 3;
    return std::string::npos;
}

struct Damage {
    const char* name;
    // Alters the bytes of the file in place, and may change their number.
    std::function<void(std::string&)> apply;
};

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndTheLastGoodSaveRestoredSayingSoOnce) {
    // The two flips keep the data plausible: the value 9 becomes 9 ^ 0x20 = 41, and the byte four
    // before the value is the key's last letter, so "LevelID" becomes "LevelId".
    const Damage damages[] = {
        {"cut inside its last page", [](std::string& b) { b.resize(b.size() - 100); }},
        {"flipped byte in a value", [](std::string& b) { b.at(AfterIntRecordOf(b, "CurrentLevelID")) ^= 0x20; }},
        {"flipped byte in a key", [](std::string& b) { b.at(AfterIntRecordOf(b, "LevelID") - 4) ^= 0x20; }},
        {"not a database any more", [](std::string& b) { b.replace(0, 16, "not a database!!"); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Removes the backup and the file kept aside by the previous case, which would upset the
        // count of one below.
        std::filesystem::remove_all(file.parent_path());
        SaveProgress(file);
        std::string bytes = ReadFile(file);
        damage.apply(bytes);
        WriteFile(file, bytes);
        {
            PlatformLog::ScopedCapture log;
            PlayerPrefs prefs = PlayerPrefs::Open(file);
            ExpectSavedProgress(prefs);
            // Exactly one message must tell both the damage and the restoration.
            ASSERT_EQ(log.entries().size(), 1u);
            EXPECT_EQ(log.entries()[0].severity, LogSeverity::Warning);
            EXPECT_THAT(log.entries()[0].text, HasSubstr(file.string() + " is damaged ("));
            EXPECT_THAT(log.entries()[0].text, HasSubstr("restored the last good save from " + file.string() + ".backup"));
        }
        auto aside = KeptAside(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), bytes);
        // The second Open must be silent: the restored data has been written to the file and not
        // merely loaded into memory.
        PlatformLog::ScopedCapture log;
        ExpectSavedProgress(PlayerPrefs::Open(file));
        EXPECT_TRUE(log.entries().empty());
    }
}

// Makes SQLite's own check fail: page 1 no longer says it is a database.
void Wreck(const std::filesystem::path& file) {
    std::string bytes = ReadFile(file);
    // Replaces 16 bytes with 16, so the file's size and the rest of its contents stay as they
    // were.
    bytes.replace(0, 16, "not a database!!");
    WriteFile(file, bytes);
}

// Turns a store into a map, so that two stores can be compared whole with ==.
std::map<std::string, PlayerPrefs::Value> AllOf(const PlayerPrefs& prefs) {
    std::map<std::string, PlayerPrefs::Value> all;
    for (const auto& entry : prefs.Entries()) all.emplace(entry.key, entry.value);
    return all;
}

// The backup follows every save, whether a key was set, deleted or everything cleared, and
// also what another program saved in between.
TEST_F(PlayerPrefsTest, TheBackupHoldsTheLastSaveAfterEveryKindOfChange) {
    std::map<std::string, PlayerPrefs::Value> last;
    {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        for (int i = 0; i < 50; ++i) prefs.SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteAll();
        prefs.SetString("after clearing", "x");
        prefs.SetFloat("f", 0.5f);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("f");
        prefs.SetInt("LevelID", 3);
        ASSERT_TRUE(prefs.Save());
        {
            PlayerPrefs other = PlayerPrefs::Open(file);  // a tool writing between two saves
            other.SetString("by another program", "kept");
            ASSERT_TRUE(other.Save());
        }
        // This store never set "by another program" itself, yet the backup made by its save must
        // contain that key.
        prefs.SetInt("LevelID", 4);
        ASSERT_TRUE(prefs.Save());
        last = AllOf(PlayerPrefs::OpenReadOnly(file));
        // The keys are "after clearing", "LevelID" and "by another program". The count also shows
        // that the 50 cleared keys and "f" are gone.
        ASSERT_EQ(last.size(), 3u);
    }
    Wreck(file);
    PlatformLog::ScopedCapture log;
    EXPECT_EQ(AllOf(PlayerPrefs::Open(file)), last);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "restored the last good save"));
}

TEST_F(PlayerPrefsTest, TheBackupsWalStaysSmallOverManySaves) {
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    for (int i = 0; i < 1000; ++i) prefs.SetString("key" + std::to_string(i), "value of a typical preference " + std::to_string(i));
    ASSERT_TRUE(prefs.Save());
    for (int round = 0; round < 150; ++round) {
        // Steps of 7 spread the changed keys over the table: round 0 changes key0, round 1 key7,
        // and round 149 key43, as 1043 % 1000 = 43.
        prefs.SetInt("key" + std::to_string(round * 7 % 1000), round);
        ASSERT_TRUE(prefs.Save());
    }
    std::error_code missing;
    // Measured while the store is open, since SQLite normally removes a WAL when the last
    // connection closes. A missing file sets the error code and counts as 0 bytes.
    const auto wal = std::filesystem::file_size(file.string() + ".backup-wal", missing);
    EXPECT_LT(missing ? 0 : wal, 512u * 1024) << "the backup's WAL is " << wal << " bytes";
    EXPECT_LT(std::filesystem::file_size(file.string() + "-wal"), 2u * 1024 * 1024);
}

// A store SQLite made anew (or that never got its first save) does not stand for the player's
// progress while the backup holds some, and its first save must not replace that backup.
TEST_F(PlayerPrefsTest, AStoreThatHoldsNoSaveIsDamageWhileTheBackupHoldsOne) {
    for (const bool madeAnew : {false, true}) {
        SCOPED_TRACE(madeAnew ? "made anew by SQLite" : "emptied");
        std::filesystem::remove_all(file.parent_path());
        SaveProgress(file);
        // SQLite takes a file of zero bytes for a valid, empty database, so its own checks would
        // not complain.
        WriteFile(file, "");
        if (madeAnew)
            SqliteFile(file).Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");
        {
            PlatformLog::ScopedCapture log;
            // Reading comes first because it repairs nothing; Open below still meets the same
            // file.
            ExpectSavedProgress(PlayerPrefs::OpenReadOnly(file));
            EXPECT_TRUE(log.Contains(LogSeverity::Warning, "reading the last good save"));
        }
        PlatformLog::ScopedCapture log;
        {
            PlayerPrefs prefs = PlayerPrefs::Open(file);
            ExpectSavedProgress(prefs);
            prefs.SetInt("LevelID", 8);
            ASSERT_TRUE(prefs.Save());
        }
        // The one message comes from the restoration; the save after it adds none.
        EXPECT_EQ(log.entries().size(), 1u);
        // The backup is a store of the same format and can be opened by itself. It must have
        // followed the first save after the restoration.
        EXPECT_EQ(PlayerPrefs::OpenReadOnly(file.string() + ".backup").GetInt("LevelID"), 8);
    }
}

TEST_F(PlayerPrefsTest, AnUnusableBackupIsKeptAsideRatherThanReplacedByAnEmptyStore) {
    SaveProgress(file);
    WriteFile(file, "");
    // Now neither file can be read, so the store starts empty but must not discard what the backup
    // held.
    WriteFile(file.string() + ".backup", "not a database, but maybe someone's only copy");
    PlatformLog::ScopedCapture log;
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    EXPECT_TRUE(prefs.Entries().empty());
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "started empty (the backup " + file.string() + ".backup is unusable"));
    prefs.SetInt("LevelID", 1);
    ASSERT_TRUE(prefs.Save());
    // The save writes a new backup under the same name, so the old one must have been moved away
    // with its bytes unchanged.
    const auto aside = KeptAside(std::filesystem::path(file.string() + ".backup"));
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), "not a database, but maybe someone's only copy");
}

// Whatever byte of the file flips, a value is never read changed or missing. The zero bytes
// past each page's header are free space, so they are left out to keep the test quick.
TEST_F(PlayerPrefsTest, NoSingleFlippedByteChangesOrDropsAValueUnnoticed) {
    SaveProgress(file);
    const std::string good = ReadFile(file);
    const auto damaged = dir.path() / "damaged" / std::string(PlayerPrefs::kFileName);
    std::filesystem::create_directories(damaged.parent_path());
    // The damaged copies live in a folder of their own with a good backup beside them, so each
    // flip has something to be restored from.
    std::filesystem::copy_file(file.string() + ".backup", damaged.string() + ".backup");
    std::vector<std::string> unnoticed;
    constexpr std::size_t kPage = 4096, kHeaders = 100 + 12;  // the file's header and page 1's
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Zero bytes are skipped from offset 112 of the first page and from offset 12 of the
        // others. A zero at 4100 is still flipped, because 4100 % 4096 = 4 lies in the header.
        if (good[at] == 0 && at % kPage >= (at < kPage ? kHeaders : 12)) continue;
        std::string bytes = good;
        bytes[at] ^= 0x01;
        WriteFile(damaged, bytes);
        PlatformLog::ScopedCapture log;
        try {
            // Opened read-only, so the backup stays as it is for thousands of rounds and no files
            // are moved aside.
            PlayerPrefs prefs = PlayerPrefs::OpenReadOnly(damaged);
            if (prefs.GetInt("LevelID") != 7 || prefs.GetInt("CurrentLevelID") != 9 ||
                prefs.GetString("MusicSound") != "OFF" || prefs.Entries().size() != 3)
                unnoticed.push_back(std::to_string(at) + ": changed values");
        } catch (const std::exception& e) {
            // An exception counts as a failure too: with a good backup at hand the values must be
            // readable.
            unnoticed.push_back(std::to_string(at) + ": " + e.what());
        }
    }
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(unnoticed.empty()) << unnoticed.size() << " bytes, first: " << unnoticed.front();
}

TEST_F(PlayerPrefsTest, DamagedFileReadOnlyIsReadFromTheBackupAndLeftInPlace) {
    SaveProgress(file);
    std::string bytes = ReadFile(file);
    // Turns the stored 7 into 7 ^ 1 = 6, a believable level that only a check of the contents can
    // expose.
    bytes.at(AfterIntRecordOf(bytes, "LevelID")) ^= 0x01;
    WriteFile(file, bytes);
    {
        PlatformLog::ScopedCapture log;
        ExpectSavedProgress(PlayerPrefs::OpenReadOnly(file));
        EXPECT_TRUE(log.Contains(LogSeverity::Warning, "reading the last good save from " + file.string() + ".backup"));
    }
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_TRUE(KeptAside(file).empty());
    // Without the backup there is nothing sound to read, and an exception is required in place of
    // the damaged values.
    std::filesystem::remove(file.string() + ".backup");
    try {
        PlayerPrefs::OpenReadOnly(file);
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("is damaged"));
    }
}

// Runs `body` in a child process that ends with _exit: no destructors, no pending save.
int RunInChild(const std::function<void()>& body) {
    // The child must leave through _exit, or it would return into the test program and run the
    // remaining tests a second time. The result is the raw wait status, to be read with WIFEXITED
    // and its kin.
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(PlayerPrefsTest, ExitRightAfterSaveKeepsTheSavedValuesOnly) {
    int status = RunInChild([&] {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        prefs.SetInt("LevelID", 5);
        prefs.SetString("MusicSound", "OFF");
        // A failed assertion in the child would not reach the parent, so failure is passed on as
        // the exit code.
        if (!prefs.Save()) _exit(1);
        // These changes follow the save and must vanish with the process.
        prefs.SetInt("LevelID", 6);
        prefs.SetInt("unsaved", 1);
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    PlatformLog::ScopedCapture log;
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    EXPECT_EQ(prefs.GetInt("LevelID"), 5);
    EXPECT_EQ(prefs.GetString("MusicSound"), "OFF");
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    EXPECT_TRUE(log.entries().empty());
}

// A save waits for no disk: it is as safe as the program's crash needs at once (the test
// above), and Sync() then makes every save so far durable with one sync of the WAL.
TEST_F(PlayerPrefsTest, SavesAreSyncedTogetherBySyncNotEachOnItsOwn) {
    testsupport::SyncCountingVfs vfs;
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    // Fills the file and syncs it first, so the work of creating it does not count in the
    // measurement below.
    for (int i = 0; i < 1000; ++i) prefs.SetString("key" + std::to_string(i), "value " + std::to_string(i));
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(prefs.Sync());
    const int before = vfs.syncs();
    for (int round = 1; round <= 20; ++round) {
        prefs.SetInt("LevelID", round);
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(vfs.syncs(), before) << "saves synced on their own";
    ASSERT_TRUE(prefs.Sync());
    // One sync covers all twenty saves.
    EXPECT_EQ(vfs.syncs(), before + 1);
    ASSERT_TRUE(prefs.Sync());
    EXPECT_EQ(vfs.syncs(), before + 1) << "nothing saved since the last sync";
    // A store without a file has nothing to sync and reports success.
    EXPECT_TRUE(PlayerPrefs::InMemory().Sync());
}

TEST_F(PlayerPrefsTest, KillDuringSavesNeverLeavesAHalfWrittenSave) {
    // The child writes one byte here after its first save. The parent waits for it, so the kill
    // cannot fall into the creation of the file and "x" is at least 1.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        for (std::int32_t i = 1;; ++i) {
            // Both keys get the same number in one save, so unequal values after the kill would
            // reveal a save written in part.
            prefs.SetInt("x", i);
            prefs.SetInt("y", i);
            if (!prefs.Save()) _exit(1);
            if (i == 1 && write(ready[1], "r", 1) != 1) _exit(1);
        }
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let it get well into later saves
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // Had a Save failed, the child would have left with _exit(1); ending by the signal shows it
    // was still saving.
    ASSERT_TRUE(WIFSIGNALED(status));

    PlatformLog::ScopedCapture log;
    PlayerPrefs prefs = PlayerPrefs::Open(file);
    EXPECT_GE(prefs.GetInt("x"), 1);
    EXPECT_EQ(prefs.GetInt("x"), prefs.GetInt("y"));
    EXPECT_FALSE(log.Contains(LogSeverity::Error, ""));
}

TEST_F(PlayerPrefsTest, ReadingWhileAnotherProgramSavesNeverSeesDamage) {
    SaveProgress(file);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        PlayerPrefs prefs = PlayerPrefs::Open(file);
        for (std::int32_t i = 1;; ++i) {
            prefs.SetInt("x", i);
            // Lengths run from 0 to 299, and "x" is deleted in every third round, so rows grow,
            // shrink and disappear while the parent reads.
            prefs.SetString("y", std::string(static_cast<std::size_t>(i % 300), 'y'));
            if (i % 3 == 0) prefs.DeleteKey("x");
            if (!prefs.Save()) _exit(1);
            if (i == 1 && write(ready[1], "r", 1) != 1) _exit(1);
        }
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    PlatformLog::ScopedCapture log;
    // Each round opens the file anew at some point of the child's saves. "LevelID" was saved
    // before the fork and is not touched by the child, so it must read 7 every time.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(PlayerPrefs::OpenReadOnly(file).GetInt("LevelID"), 7);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    // A silent log shows that no read took a save in progress for damage and turned to the backup.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
}

}  // namespace
}  // namespace engine
