/*
 * Checks where a log entry goes: to the captures alive at that moment, to the open file, and to
 * stderr if it is severe enough. The log is process-wide state, so the fixture closes the file and
 * resets the console severity after each test. Tests read the file while it is still open, which
 * works only if entries are flushed as they are written.
 */
#include "engine/platform/PlatformLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "support/TempDir.h"

namespace engine {
namespace {

// Returns an empty string if the file cannot be opened, so a missing file looks the same as an
// empty one.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t CountOccurrences(const std::string& haystack, std::string_view needle) {
    std::size_t count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
    return count;
}

// Restores the process-wide log settings a test changes.
class PlatformLogTest : public ::testing::Test {
protected:
    // Runs before dir is destroyed, so the log file is closed while its folder still exists.
    void TearDown() override {
        PlatformLog::CloseFile();
        PlatformLog::SetConsoleSeverity(LogSeverity::Info);
    }
    testsupport::TempDir dir;
};

TEST_F(PlatformLogTest, CaptureRecordsSeverityTagAndMultiLineText) {
    PlatformLog::ScopedCapture capture;
    PlatformLog::Write(LogSeverity::Warning, "Tovalo", "Initializing...\n[com.example.game]");
    LogError("", "plain");

    auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].severity, LogSeverity::Warning);
    EXPECT_EQ(entries[0].tag, "Tovalo");
    EXPECT_EQ(entries[0].text, "Initializing...\n[com.example.game]");
    EXPECT_EQ(entries[1].severity, LogSeverity::Error);
    EXPECT_TRUE(capture.Contains("[com.example"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "plain"));
    EXPECT_FALSE(capture.Contains(LogSeverity::Info, "plain"));
    EXPECT_FALSE(capture.Contains("Tovalo"));  // the tag is not part of the text
}

TEST_F(PlatformLogTest, FormatOmitsTheSeparatorForAnEmptyTag) {
    EXPECT_EQ(PlatformLog::Format("Nimbra", "ready"), "Nimbra: ready");
    EXPECT_EQ(PlatformLog::Format("", "ready"), "ready");
    EXPECT_EQ(PlatformLog::Format("T", ""), "T: ");
}

TEST_F(PlatformLogTest, FileGetsEveryEntryWhileStderrStartsAtItsMinimumSeverity) {
    // The "data" folder does not exist yet, so OpenFile has to create it.
    auto file = dir.path() / "data" / "wrapling.log";
    ASSERT_TRUE(PlatformLog::OpenFile(file));

    ::testing::internal::CaptureStderr();
    PlatformLog::Write(LogSeverity::Debug, "T", "debug by default");
    PlatformLog::Write(LogSeverity::Info, "T", "info by default");
    // Raising the minimum affects the console alone: "info when quiet" is missing from stderr but
    // present in the file.
    PlatformLog::SetConsoleSeverity(LogSeverity::Warning);
    LogInfo("T", "info when quiet");
    LogWarning("T", "two\nlines");
    std::string console = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(console, "T: info by default\nT: two\nlines\n");
    EXPECT_EQ(ReadFile(file), "T: debug by default\nT: info by default\nT: info when quiet\nT: two\nlines\n");
}

TEST_F(PlatformLogTest, ReopeningAppendsToTheExistingFile) {
    auto file = dir.path() / "wrapling.log";
    ASSERT_TRUE(PlatformLog::OpenFile(file));
    LogInfo("", "first run");
    PlatformLog::CloseFile();
    ASSERT_TRUE(PlatformLog::OpenFile(file));
    LogInfo("", "second run");
    EXPECT_EQ(ReadFile(file), "first run\nsecond run\n");
}

std::filesystem::perms PermissionsOf(const std::filesystem::path& file) {
    // A file that is missing yields unknown permissions, which are not equal to owner read and
    // write, so the comparison fails as it should.
    return std::filesystem::status(file).permissions() & std::filesystem::perms::mask;
}

TEST_F(PlatformLogTest, FileIsPrivateToItsOwnerAndAnOlderWiderFileIsNarrowed) {
    constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    auto fresh = dir.path() / "fresh.log";
    ASSERT_TRUE(PlatformLog::OpenFile(fresh));
    LogInfo("", "device id 123");
    EXPECT_EQ(PermissionsOf(fresh), kOwnerOnly);

    auto older = dir.path() / "older.log";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // log opens the file.
    std::ofstream(older) << "from an earlier version\n";
    // Sets the mode explicitly, so that the starting point does not depend on the umask of the
    // process running the tests.
    std::filesystem::permissions(older, std::filesystem::perms(0644));
    ASSERT_TRUE(PlatformLog::OpenFile(older));
    LogInfo("", "appended");
    EXPECT_EQ(PermissionsOf(older), kOwnerOnly);
    EXPECT_EQ(ReadFile(older), "from an earlier version\nappended\n");
}

// Two lines make 80 bytes and a third would make 120, over the limit of 100. Writing "c" therefore
// moves "ab" to ".1", and writing "e" moves "cd" there in its place, so "ab" is gone.
TEST_F(PlatformLogTest, FileIsRotatedAtItsLimitKeepingOneOlderCopy) {
    auto file = dir.path() / "wrapling.log";
    ASSERT_TRUE(PlatformLog::OpenFile(file, 100));
    // Lines of 40 bytes: two fit, the third starts a new file, so "ab", "cd" and "e" are the three files.
    for (char run : std::string("abcde")) LogInfo("", std::string(39, run));

    EXPECT_EQ(ReadFile(file), std::string(39, 'e') + "\n");
    EXPECT_EQ(ReadFile(file.string() + ".1"), std::string(39, 'c') + "\n" + std::string(39, 'd') + "\n");
    // The file started by a rotation needs the same narrow permissions as the first one.
    EXPECT_EQ(PermissionsOf(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
}

TEST_F(PlatformLogTest, UnopenableFileIsReportedOnceAndLoggingGoesOn) {
    // A regular file stands where the folder should be, so opening fails even for a user whom
    // permissions would not stop.
    std::ofstream(dir.path() / "not-a-folder") << "x";
    PlatformLog::ScopedCapture capture;

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(PlatformLog::OpenFile(dir.path() / "not-a-folder" / "wrapling.log"));
    LogInfo("T", "still here");
    LogError("T", "and here");
    std::string console = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(CountOccurrences(console, "cannot open log file"), 1u);
    EXPECT_NE(console.find("T: still here\nT: and here\n"), std::string::npos);
    // The two entries are the two Log calls; the failure to open appears on stderr without being
    // recorded as an entry.
    EXPECT_EQ(capture.entries().size(), 2u);
}

TEST_F(PlatformLogTest, ConcurrentWritersKeepEveryEntryWhole) {
    auto file = dir.path() / "wrapling.log";
    ASSERT_TRUE(PlatformLog::OpenFile(file));
    // Keeps the 2400 info lines off the console.
    PlatformLog::SetConsoleSeverity(LogSeverity::Fatal);
    PlatformLog::ScopedCapture capture;

    constexpr int kThreads = 8, kEntries = 300;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kEntries; ++i)
                LogInfo("worker" + std::to_string(t), "entry " + std::to_string(i) + " of a fairly long line");
        });
    for (auto& writer : writers) writer.join();

    EXPECT_EQ(capture.entries().size(), std::size_t(kThreads * kEntries));
    std::istringstream lines(ReadFile(file));
    // Matches one digit after "worker", which holds for up to ten threads. The whole line has to
    // match, so text from two threads mixed in one line fails.
    const std::regex whole(R"(worker\d: entry \d+ of a fairly long line)");
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) ASSERT_TRUE(std::regex_match(line, whole)) << line;
    EXPECT_EQ(count, kThreads * kEntries);
}

TEST_F(PlatformLogTest, CaptureStopsRecordingWhenDestroyed) {
    PlatformLog::ScopedCapture outer;
    {
        PlatformLog::ScopedCapture inner;
        LogInfo("", "both");
        EXPECT_TRUE(inner.Contains("both"));
    }
    LogInfo("", "outer only");  // must not reach the destroyed capture
    // Captures may overlap: "both" reached the two of them, and the end of the inner one leaves
    // the outer recording.
    EXPECT_EQ(outer.entries().size(), 2u);
}

}  // namespace
}  // namespace engine
