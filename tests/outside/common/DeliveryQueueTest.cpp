/*
 * Checks a queue that keeps undelivered items in a file of one JSON record per line, where an add
 * record brings an item in and a done record takes it out. Opening the queue again on the same
 * file stands for a restart. Parse is also tested directly on broken text, since a process may die
 * while writing: readable lines must survive and each skipped line must be reported.
 */
#include "outside/common/DeliveryQueue.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/PlatformLog.h"
#include "support/TempDir.h"

namespace {

using outside::DeliveryQueue;

std::vector<std::uint64_t> PendingIds(const DeliveryQueue::Parsed& parsed) {
    std::vector<std::uint64_t> ids;
    for (const auto& item : parsed.pending) ids.push_back(item.id);
    return ids;
}

TEST(DeliveryQueueTest, WhatWasNotDeliveredIsThereAfterARestartAndDeliveredItemsAreNot) {
    testsupport::TempDir dir;
    // The sdk folder does not exist yet, so the queue has to create it for its file to survive the
    // restart.
    const auto file = dir.path() / "sdk" / "queue.jsonl";
    std::uint64_t third = 0;
    {
        // Closes this queue at the end of the scope, before the second one opens the same file.
        DeliveryQueue queue(file, "Test");
        const auto first = queue.Add({{"name", "a"}});
        queue.Add({{"name", "b"}});
        third = queue.Add({{"name", "c"}});
        queue.Delivered(first);
    }
    DeliveryQueue again(file, "Test");
    const auto pending = again.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].payload["name"], "b");
    EXPECT_EQ(pending[1].id, third);
    // New ids never reuse one the file has seen.
    EXPECT_GT(again.Add({{"name", "d"}}), third);
}

TEST(DeliveryQueueTest, AFullyDeliveredQueueLeavesAnEmptyFile) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "queue.jsonl";
    DeliveryQueue queue(file, "Test");
    queue.Delivered(queue.Add({{"name", "a"}}));
    // The file is already empty while the queue is still open, so it does not grow with items that
    // have long been delivered.
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

struct ParseCase {
    const char* what;
    const char* text;
    std::vector<std::uint64_t> pending;
    std::size_t problems;
};
// Test output names the case, not its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

class DeliveryQueueParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(DeliveryQueueParseTest, ReadsWhatItCanAndNamesEveryLineItSkips) {
    const auto parsed = DeliveryQueue::Parse(GetParam().text);
    EXPECT_EQ(PendingIds(parsed), GetParam().pending);
    EXPECT_EQ(parsed.problems.size(), GetParam().problems);
    // Every problem begins with its line number, which is what makes a warning in the log
    // traceable to the file.
    for (const auto& problem : parsed.problems) EXPECT_TRUE(problem.starts_with("line ")) << problem;
}

// Ids 1 and 2 are added and 1 is done, which leaves 2. A repeated id keeps one item and reports
// the second line, while a done record for an unknown id and blank lines are passed over without a
// problem.
INSTANTIATE_TEST_SUITE_P(
    Texts, DeliveryQueueParseTest,
    testing::Values(ParseCase{"empty", "", {}, 0},
                    ParseCase{"added and done", "{\"add\":1,\"item\":{}}\n{\"add\":2,\"item\":{}}\n{\"done\":1}\n", {2}, 0},
                    // A process killed in the middle of a line leaves it cut short.
                    ParseCase{"last line cut short", "{\"add\":1,\"item\":{}}\n{\"add\":2,\"it", {1}, 1},
                    ParseCase{"garbage between", "{\"add\":1,\"item\":1}\n\x01\xff garbage\n[1,2]\n{\"add\":3,\"item\":\"x\"}\n",
                              {1, 3}, 2},
                    ParseCase{"wrong types", "{\"add\":\"1\",\"item\":{}}\n{\"add\":-4,\"item\":{}}\n{\"done\":null}\n", {}, 3},
                    ParseCase{"an id added twice", "{\"add\":5,\"item\":{}}\n{\"add\":5,\"item\":{}}\n", {5}, 1},
                    ParseCase{"done before anything", "{\"done\":9}\n\n\n", {}, 0}),
    [](const testing::TestParamInfo<ParseCase>& shown) {
        std::string name = shown.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(DeliveryQueueTest, AGarbledFileIsToldAndRewrittenWithWhatCouldBeRead) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "queue.jsonl";
    std::ofstream(file) << "{\"add\":7,\"item\":{\"name\":\"kept\"}}\nnot json at all\n{\"add\":8,\"ite";
    // Capturing has to start before the queue is built, because the warnings are logged while it
    // reads the file.
    engine::PlatformLog::ScopedCapture capture;
    {
        DeliveryQueue queue(file, "Test");
        ASSERT_EQ(queue.Pending().size(), 1u);
        // The cut-off line never counted as an item, so the highest id seen is 7 and the new item
        // gets 8.
        EXPECT_EQ(queue.Add({{"name", "new"}}), 8u);
    }
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Warning, "line 2: not a JSON object"));
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Warning, "line 3"));
    // Reads the file afresh after the queue is gone: no problems means that the bad lines were
    // dropped from it, and ids 7 and 8 show that the kept and the new item were both written.
    const auto parsed = DeliveryQueue::Parse([&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(PendingIds(parsed), (std::vector<std::uint64_t>{7, 8}));
}

}  // namespace
