/*
 * Checks an event log that queues events in memory and writes them in batches to an SQLite file,
 * in the order they were appended. Append only queues; Flush waits up to a limit and says whether
 * everything was written, and acknowledged counts the events that were. A locked file or a missing
 * folder keeps the events waiting for another try, and closing the log writes what is left. The
 * results are read back through a separate EventLogFile.
 */
#include "outside/eventlog/EventLog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/platform/PlatformLog.h"
#include "outside/eventlog/EventLogFile.h"
#include "support/TempDir.h"

namespace {

using outside::EventLog;
using outside::EventLogFile;
using outside::LoggedEvent;

// Each number gives a recognisable event: 2 becomes event_2 with a rejection text, while 3 becomes
// event_3 with an empty one.
LoggedEvent Numbered(int n) {
    return {.service = "Firebase",
            .name = "event_" + std::to_string(n),
            .parameters = "{\"n\":" + std::to_string(n) + "}",
            .rejection = n % 2 ? "" : "odd ones only"};
}

std::vector<LoggedEvent> ReadAll(const std::filesystem::path& file) {
    return EventLogFile(file, EventLogFile::Access::Read).ReadAfter(0);
}

/// Another connection holding the write lock, as a second program writing the file would.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // An exclusive transaction keeps other connections from writing until Release commits it;
        // closing the connection with the transaction still open rolls it back and frees the file
        // as well.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { sqlite3_close(db_); }
    void Release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

TEST(EventLogTest, ABurstOfEventsIsWrittenInFewTransactionsWithEveryField) {
    testsupport::TempDir dir;
    const auto file = dir.path() / EventLog::kFileName;
    EventLog log(file);
    for (int n = 1; n <= 300; ++n) log.Append(Numbered(n));
    ASSERT_TRUE(log.Flush());
    EXPECT_EQ(log.acknowledged(), 300u);
    // At most three transactions for 300 events means a hundred or more in each on average.
    EXPECT_LE(log.transactions(), 3u);

    const auto rows = ReadAll(file);
    ASSERT_EQ(rows.size(), 300u);
    for (int n = 1; n <= 300; ++n) {
        const auto& row = rows[static_cast<std::size_t>(n - 1)];
        const auto expected = Numbered(n);
        EXPECT_EQ(row.name, expected.name);
        EXPECT_EQ(row.service, "Firebase");
        EXPECT_EQ(row.parameters, expected.parameters);
        EXPECT_EQ(row.rejection, expected.rejection);
        EXPECT_GT(row.time, 1.6e9);  // stamped when appended
    }
    EXPECT_LT(rows.front().id, rows.back().id);
}

TEST(EventLogTest, ALockedFileIsRetriedAndKeepsEveryEventInOrder) {
    testsupport::TempDir dir;
    const auto file = dir.path() / EventLog::kFileName;
    engine::PlatformLog::ScopedCapture capture;
    // Short times let several attempts fit into the 100 ms flush below: each gives up on the lock
    // after 10 ms and the next follows 10 ms later.
    EventLog log(file, {.batchWindow = std::chrono::milliseconds(1),
                        .busyTimeoutMs = 10,
                        .retryDelay = std::chrono::milliseconds(10)});
    log.Append(Numbered(1));
    ASSERT_TRUE(log.Flush());

    WriteLock other(file);
    log.Append(Numbered(2));
    log.Append(Numbered(3));
    EXPECT_FALSE(log.Flush(std::chrono::milliseconds(100)));
    EXPECT_EQ(log.acknowledged(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Warning, "locked by another process"));

    other.Release();
    // Appended after the lock is gone, so the order checked below shows that the events which
    // waited are written first.
    log.Append(Numbered(4));
    ASSERT_TRUE(log.Flush());
    std::vector<std::string> names;
    for (const auto& row : ReadAll(file)) names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"event_1", "event_2", "event_3", "event_4"}));
    EXPECT_TRUE(capture.Contains("is written again"));
}

TEST(EventLogTest, AFolderThatAppearsLaterGetsTheEventsThatWaited) {
    testsupport::TempDir dir;
    // The "later" folder does not exist yet and the log does not create it, so opening fails until
    // the test makes the folder.
    const auto file = dir.path() / "later" / EventLog::kFileName;
    engine::PlatformLog::ScopedCapture capture;
    EventLog log(file, {.batchWindow = std::chrono::milliseconds(1), .retryDelay = std::chrono::milliseconds(10)});
    log.Append(Numbered(1));
    EXPECT_FALSE(log.Flush(std::chrono::milliseconds(50)));
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Warning, "cannot open the event log"));
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(log.Flush());
    EXPECT_EQ(ReadAll(file).size(), 1u);
}

TEST(EventLogTest, WhatIsStillQueuedIsWrittenWhenTheLogCloses) {
    testsupport::TempDir dir;
    const auto file = dir.path() / EventLog::kFileName;
    {
        // With a batch window of 30 seconds the writer has no other reason to write this soon, so
        // the rows must come from the closing.
        EventLog log(file, {.batchWindow = std::chrono::seconds(30)});
        for (int n = 1; n <= 5; ++n) log.Append(Numbered(n));
    }
    EXPECT_EQ(ReadAll(file).size(), 5u);
}

TEST(EventLogTest, AcknowledgedEventsSurviveAProcessKilledOutright) {
    testsupport::TempDir dir;
    const auto file = dir.path() / EventLog::kFileName;
    int pipeEnds[2];
    // The child's memory is lost when it is killed, so it reports its acknowledged count through a
    // pipe.
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructor, no exit handler: the log's own close never runs.
        auto* log = new EventLog(file, {.batchWindow = std::chrono::milliseconds(1)});
        for (int n = 1; n <= 40; ++n) log->Append(Numbered(n));
        log->Flush();
        const std::uint64_t acknowledged = log->acknowledged();
        // These are never flushed, so any number of them may reach the file before the kill; that
        // is why the row count below has only a lower bound.
        for (int n = 41; n <= 80; ++n) log->Append(Numbered(n));
        (void)!write(pipeEnds[1], &acknowledged, sizeof acknowledged);
        raise(SIGKILL);
    }
    // With the parent's own write end closed, read returns 0 instead of blocking forever if the
    // child dies before it has written.
    close(pipeEnds[1]);
    std::uint64_t acknowledged = 0;
    ASSERT_EQ(read(pipeEnds[0], &acknowledged, sizeof acknowledged), static_cast<ssize_t>(sizeof acknowledged));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(acknowledged, 40u);
    const auto rows = ReadAll(file);
    ASSERT_GE(rows.size(), acknowledged);
    // Row i must be event i + 1, so whatever reached the file is an unbroken run from the first
    // event, without gaps or swaps.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].name, Numbered(static_cast<int>(i) + 1).name);
}

}  // namespace
