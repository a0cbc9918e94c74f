// The real program on a data folder that was damaged between two runs: what it had is restored
// or set aside with one warning, the run goes on, and the tools still read the folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "app/Program.h"
#include "engine/io/PlayerPrefs.h"
#include "outside/eventlog/EventLog.h"
#include "support/ChildProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// `err` is filled only by the tools; a game run leaves it empty and has its console text in `out`.
struct Result {
    int code;
    std::string out, err;
};

// The tools, in this process.
Result Wrapling(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = app::RunProgram(args, out, err);
    return {code, out.str(), err.str()};
}

// A game run, in a process of its own as a player starts it; its console in `out`.
Result Play(const testsupport::TempDir& data, std::vector<std::string> args) {
    // The common options go in front of the caller's, and the fixed seed keeps runs comparable.
    // The console file lies in the data folder itself, so searches of that folder must go by a
    // prefix it does not share.
    args.insert(args.begin(), {"--headless", "--data-dir", data.path().string(), "--seed", "5"});
    testsupport::ChildProgram game(WRAPLING_PROGRAM, args, {.output = data.path() / "console.txt"});
    const int code = game.ExitCode();
    return {code, game.Output(), {}};
}

// Entries of `folder` whose names start with `prefix`.
std::vector<fs::path> Named(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().filename().string().starts_with(prefix)) found.push_back(item.path());
    return found;
}

std::size_t CountLines(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    std::istringstream lines(text);
    // Adds 0 or 1 per line, so a line holding `part` twice still counts once, and a `part` that
    // spans a line break is not found. That makes a count of 1 mean a single warning line.
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos;
    return count;
}

// One way to spoil a file. `said` is the reason the console gives in parentheses; the event log
// cases leave it null because they look for a fixed message instead.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    const char* said;
};

// Both damages must lead to the same result: one warning with its own reason, one restore message,
// and the old progress readable through the tool.
TEST(DamagedDataFolderTest, AnEmptyOrMissingPrefsFileIsRestoredFromTheBackupAndTheBackupKept) {
    const Damage damages[] = {
        {"emptied", [](const fs::path& file) { std::ofstream(file, std::ios::trunc); }, "the file is empty"},
        {"removed", [](const fs::path& file) { fs::remove(file); }, "the file is missing"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        testsupport::TempDir data;
        const std::string dir = data.path().string();
        const fs::path file = data.path() / engine::PlayerPrefs::kFileName;
        // Progress as two levels leave it; the tool's save keeps the backup as the game's does.
        ASSERT_EQ(Wrapling({"prefs", "set", "CurrentLevelID", "int:3", "--data-dir", dir}).code, 0);
        // A second save, so that CurrentLevelID was already in the save before the last one. The
        // checks below read back only that key, not LevelID.
        ASSERT_EQ(Wrapling({"prefs", "set", "LevelID", "int:3", "--data-dir", dir}).code, 0);
        damage.apply(file);

        const Result played = Play(data, {"--frames", "60"});
        ASSERT_EQ(played.code, 0) << played.out;
        EXPECT_EQ(CountLines(played.out, file.string() + " is damaged (" + damage.said + ")"), 1u) << played.out;
        EXPECT_EQ(CountLines(played.out, "restored the last good save from " + file.string() + ".backup"), 1u);
        EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", dir}).out, "3\n");
        // The backup is read directly after the run: it must still hold level 3, which fails if
        // the run had saved the damaged state over it.
        EXPECT_EQ(engine::PlayerPrefs::OpenReadOnly(file.string() + ".backup").GetInt("CurrentLevelID"), 3);
    }
}

TEST(DamagedDataFolderTest, ADamagedEventLogIsSetAsideAndAFreshOneStartsWithOneWarning) {
    // Three kinds of damage: content that is no database at all, a database cut short, and a path
    // that cannot be opened as a file. The extra 100 bytes make the cut fall inside a page: with
    // 4096-byte pages, 40960 bytes become 20580, which is five pages and 100 bytes.
    const Damage damages[] = {
        {"garbage", [](const fs::path& file) { std::ofstream(file, std::ios::trunc) << std::string(8192, 'x'); }, {}},
        {"cut", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2 + 100); }, {}},
        {"a directory", [](const fs::path& file) { fs::remove(file), fs::create_directory(file); }, {}},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        testsupport::TempDir data;
        const std::string dir = data.path().string();
        const fs::path file = data.path() / "events.sqlite";
        {
            // The block ends the log's lifetime before the file is damaged, so the damage does not
            // happen under an open log.
            outside::EventLog earlier(file);
            for (int n = 0; n < 200; ++n) earlier.Append({.service = "Firebase", .name = "earlier_" + std::to_string(n)});
        }
        // Makes sure the log really was written to this path; otherwise the damage would be done
        // to nothing and the test would prove little.
        ASSERT_TRUE(fs::is_regular_file(file));
        damage.apply(file);

        const Result played = Play(data, {"--frames", "240"});
        ASSERT_EQ(played.code, 0) << played.out;
        EXPECT_EQ(CountLines(played.out, "started a fresh event log"), 1u) << played.out;
        // A fresh log that then refuses the run's events would still print the first message, so
        // the absence of write errors is checked as well.
        EXPECT_EQ(played.out.find("could not be written"), std::string::npos) << played.out;
        const auto aside = Named(data.path(), "events.sqlite.corrupt-");
        // Has to stop the test when nothing was set aside, because `front()` below is undefined on
        // an empty vector.
        ASSERT_FALSE(aside.empty());

        const Result listed = Wrapling({"events", "--data-dir", dir});
        EXPECT_EQ(listed.code, 0) << listed.err;
        EXPECT_THAT(listed.out, HasSubstr("Firebase"));  // this run's events
        // The tool still mentions the damaged log after the run has replaced it, but on the error
        // stream and with exit code 0, so the listing itself stays usable.
        EXPECT_THAT(listed.err, HasSubstr("a damaged event log was set aside as " + aside.front().string()));
    }
}

// No game run comes first here, so the tool meets the damaged file itself. It fails with code 1
// and explains what the next run will do.
TEST(DamagedDataFolderTest, TheEventToolSaysWhatIsWrongWithADamagedLogBeforeAnyRunMendsIt) {
    testsupport::TempDir data;
    std::ofstream(data.path() / "events.sqlite") << std::string(8192, 'x');
    const Result listed = Wrapling({"events", "--data-dir", data.path().string()});
    EXPECT_EQ(listed.code, 1);
    EXPECT_THAT(listed.err, HasSubstr("the next run sets it aside and starts a fresh log"));
}

TEST(DamagedDataFolderTest, DirectoriesInPlaceOfTheSubstitutesFilesAreSetAsideAndTheRunGoesOn) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    const fs::path files[] = {data.path() / "notifications.json", data.path() / "adjust" / "device.json",
                              data.path() / "adjust" / "queue.jsonl"};
    // Creates the missing parent `adjust` too, and leaves a directory at each path where a file is
    // expected.
    for (const auto& file : files) fs::create_directories(file);

    const Result played = Play(data, {"--frames", "240"});
    EXPECT_EQ(played.code, 0) << played.out;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_NE(played.out.find(file.string()), std::string::npos) << played.out;
        // Exactly one entry set aside per file: a second one would mean the same path was found
        // damaged again during the run.
        EXPECT_EQ(Named(file.parent_path(), file.filename().string() + ".corrupt-").size(), 1u);
        // Also holds when nothing exists at the path, so this asks only that the directory is
        // gone, not that a new file was written.
        EXPECT_FALSE(fs::is_directory(file));
    }
    const Result listed = Wrapling({"notifications", "list", "--data-dir", dir});
    EXPECT_EQ(listed.code, 0) << listed.err;
}

// Unlike the event tool, which leaves a damaged log for the next run, this one sets the directory
// aside itself and lists with exit code 0. No game run is needed first.
TEST(DamagedDataFolderTest, TheNotificationToolReportsADirectoryInsteadOfEndingOnIt) {
    testsupport::TempDir data;
    fs::create_directories(data.path() / "notifications.json");
    const Result listed = Wrapling({"notifications", "list", "--data-dir", data.path().string()});
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_EQ(Named(data.path(), "notifications.json.corrupt-").size(), 1u);
}

}  // namespace
