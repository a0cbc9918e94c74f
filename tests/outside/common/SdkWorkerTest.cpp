/*
 * Checks the thread that runs an SDK's tasks, sorted by due time and then by order of posting. A
 * task that throws does not end the thread, and destroying the worker drops the tasks that are not
 * yet due.
 */
#include "outside/common/SdkWorker.h"

#include <gtest/gtest.h>

#include <string>

#include "outside/common/Recorded.h"

namespace {

TEST(SdkWorkerTest, RunsTasksOnItsOwnThreadInDueOrderAndPostingOrderAmongEquals) {
    outsidetest::Recorded<std::string> ran;
    const auto posted = std::chrono::steady_clock::now();
    outside::SdkWorker worker("Outside-Test");
    // The task due last is posted first, so running them in posting order would fail the test.
    worker.PostAfter(0.06, [&] { ran.Add("late"); });
    worker.PostAfter(0.02, [&] { ran.Add("early 1"); });
    worker.PostAfter(0.02, [&] { ran.Add("early 2"); });
    worker.Post([&, &w = worker] { ran.Add(w.IsCurrent() ? "now, on the worker" : "now, elsewhere"); });
    ASSERT_TRUE(ran.WaitFor(4));

    const auto calls = ran.calls();
    std::vector<std::string> order;
    for (const auto& call : calls) order.push_back(call.value);
    EXPECT_EQ(order, (std::vector<std::string>{"now, on the worker", "early 1", "early 2", "late"}));
    for (const auto& call : calls) EXPECT_NE(call.thread, std::this_thread::get_id());
    EXPECT_GE(outsidetest::SecondsAfter(posted, calls[3]), 0.06);
    EXPECT_FALSE(worker.IsCurrent());
}

TEST(SdkWorkerTest, TasksNotRunWhenItStopsAreDroppedAndAThrowingTaskDoesNotStopIt) {
    // Declared outside the block so that it outlives the worker and can be read after the worker
    // has stopped.
    outsidetest::Recorded<int> ran;
    {
        outside::SdkWorker worker("Outside-Test");
        worker.Post([] { throw std::runtime_error("subscriber fault"); });
        worker.Post([&] { ran.Add(1); });
        worker.PostAfter(60, [&] { ran.Add(2); });
        ASSERT_TRUE(ran.WaitFor(1));
    }
    ASSERT_EQ(ran.calls().size(), 1u);
}

}  // namespace
