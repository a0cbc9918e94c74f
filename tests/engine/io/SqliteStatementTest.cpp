/*
 * Runs prepared statements against live SQLite connections, in memory and on a temporary file, and
 * checks the values they yield and the errors they throw. OpenDatabase owns the raw handle, and
 * each SqliteStatement borrows it. The connection is therefore declared before the statements,
 * which are destroyed first and leave it free to close.
 */
#include "engine/io/SqliteStatement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>

#include "support/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

// SQLite usually hands back a handle even when opening fails, and that one has to be closed too,
// so the Connection takes whatever came back.
Connection OpenDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    return Connection(db);
}

// A failed step says what failed in SQLite's words, and leaves the statement ready for the next use.
TEST(SqliteStatementTest, AFailedStepThrowsTheDatabasesMessageAndTheStatementRunsAgain) {
    Connection db = OpenDatabase(":memory:");
    SqliteStatement(db.get(), "CREATE TABLE t (k TEXT PRIMARY KEY, v)").Run();
    SqliteStatement insert(db.get(), "INSERT INTO t (k, v) VALUES (?1, ?2)");
    insert.BindText(1, "a").BindInt64(2, 1).Run();
    try {
        insert.BindText(1, "a").BindDouble(2, 2.5).Run();
        FAIL() << "expected a constraint failure";
    } catch (const SqliteError& e) {
        EXPECT_THAT(e.what(), HasSubstr("cannot run INSERT INTO t"));
        EXPECT_THAT(e.what(), HasSubstr("UNIQUE constraint failed: t.k"));
        EXPECT_EQ(e.primaryCode(), SQLITE_CONSTRAINT);
        EXPECT_FALSE(e.busy() || e.damage());
    }
    insert.BindText(1, "b").BindDouble(2, 2.5).Run();

    SqliteStatement select(db.get(), "SELECT k, v FROM t ORDER BY k");
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.Text(0), "a");
    // v has no declared type, so SQLite stores a value as it was bound: the 1 is still an integer,
    // and the refused 2.5 did not replace it.
    EXPECT_EQ(select.ColumnType(1), SQLITE_INTEGER);
    EXPECT_EQ(select.Int64(1), 1);
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.Text(0), "b");
    EXPECT_EQ(select.Double(1), 2.5);
    EXPECT_FALSE(select.Step());
    EXPECT_TRUE(select.Step()) << "reset after its last row, it starts over";
}

TEST(SqliteStatementTest, AFileThatIsNoDatabaseIsDamageAndABadStatementIsNamed) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "not.sqlite").string();
    std::ofstream(path) << "this is some text, and no database at all, though it is long enough to be read";
    Connection db = OpenDatabase(path);
    try {
        // SQLite reads a file only when a statement needs it, so the text in place of a header
        // shows up here in the constructor, not in OpenDatabase.
        SqliteStatement(db.get(), "SELECT count(*) FROM sqlite_master");
        FAIL() << "expected the file to be refused";
    } catch (const SqliteError& e) {
        EXPECT_TRUE(e.damage()) << e.what();
        EXPECT_THAT(e.what(), HasSubstr("file is not a database"));
    }
    Connection memory = OpenDatabase(":memory:");
    try {
        SqliteStatement(memory.get(), "SELEC 1");
        FAIL() << "expected a syntax error";
    } catch (const SqliteError& e) {
        EXPECT_THAT(e.what(), HasSubstr("cannot prepare SELEC 1: near \"SELEC\": syntax error"));
    }
}

}  // namespace
}  // namespace engine
