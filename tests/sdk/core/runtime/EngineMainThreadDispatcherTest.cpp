#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

struct DispatcherWorld {
    sdktest::SdkTestWorld sdk;
    DispatcherWorld() { EngineMainThreadDispatcher::Inject(); }
};

}  // namespace

TEST(EngineMainThreadDispatcherTest, TaskFromAWorkerCompletesOnlyAfterTheNextFrameRanIt) {
    DispatcherWorld w;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::future<bool> task;
    std::thread worker([&] { task = EngineMainThreadDispatcher::EnqueueAsync([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();

    EXPECT_EQ(task.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    w.sdk.Step();
    ASSERT_EQ(task.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_TRUE(task.get());
    EXPECT_EQ(ranOn, mainThread);
}

TEST(EngineMainThreadDispatcherTest, WorkFromManyThreadsRunsOnceEachInPerThreadOrder) {
    DispatcherWorld w;
    constexpr int kThreads = 6, kPerThread = 300;
    std::vector<std::vector<int>> seen(kThreads);  // main thread only
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) EngineMainThreadDispatcher::Enqueue([&seen, t, i] { seen[t].push_back(i); });
        });
    go = true;
    // Frames run while the workers are still queueing.
    for (int frame = 0; frame < 50; ++frame) w.sdk.Step();
    for (auto& t : workers) t.join();
    w.sdk.Step();

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(EngineMainThreadDispatcherTest, WorkQueuedByQueuedWorkRunsInTheSameFrame) {
    DispatcherWorld w;
    std::vector<std::string> ran;
    EngineMainThreadDispatcher::Enqueue([&] {
        ran.push_back("outer");
        EngineMainThreadDispatcher::Enqueue([&] { ran.push_back("inner"); });
    });
    w.sdk.Step();
    EXPECT_THAT(ran, ElementsAre("outer", "inner"));
}

TEST(EngineMainThreadDispatcherTest, AThrowingActionEndsUpInItsTaskAndLeavesTheRestRunning) {
    DispatcherWorld w;
    int after = 0;
    auto task = EngineMainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("no fill"); });
    EngineMainThreadDispatcher::Enqueue([&] { ++after; });
    w.sdk.Step();
    EXPECT_THROW(task.get(), std::runtime_error);
    EXPECT_EQ(after, 1);
}

TEST(EngineMainThreadDispatcherTest, QueuedRoutinesRunOnTheDispatcher) {
    DispatcherWorld w;
    int steps = 0;
    EngineMainThreadDispatcher::Enqueue([](int& n) -> engine::Routine {
        ++n;
        co_await engine::NextFrame{};
        ++n;
    }(steps));
    w.sdk.Step();
    EXPECT_EQ(steps, 1);
    w.sdk.Step();
    EXPECT_EQ(steps, 2);
}
