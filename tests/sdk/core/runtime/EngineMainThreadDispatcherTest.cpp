/*
 * Runs the dispatcher one frame at a time: each test queues actions, from its own thread or from
 * workers, then calls Step() on a test world and checks what ran, in which order and on which
 * thread. The thread that calls Step() acts as the main thread, so results written by queued
 * actions can be read between steps without a lock. Queueing goes through static calls, which is
 * why some tests look at work that exists before a dispatcher does or after its world has ended.
 */
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

// The member is built before the constructor body runs, so the world already exists when Inject()
// adds the dispatcher to it.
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
    // Joining first makes the worker's write to task visible here; reading the future earlier
    // would be a data race.
    worker.join();

    // No frame runs during this wait, so the task can't finish however long the wait is; 20 ms is
    // enough to show that it doesn't run on the worker.
    EXPECT_EQ(task.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    w.sdk.Step();
    // A zero wait demands that Step() itself completed the task. Asserting it first keeps get()
    // from blocking the test forever.
    ASSERT_EQ(task.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_TRUE(task.get());
    EXPECT_EQ(ranOn, mainThread);
}

TEST(EngineMainThreadDispatcherTest, WorkFromManyThreadsRunsOnceEachInPerThreadOrder) {
    DispatcherWorld w;
    constexpr int kThreads = 6, kPerThread = 300;
    std::vector<std::vector<int>> seen(kThreads);  // main thread only
    // Holds the workers back until all six exist, so that they queue at the same time and really
    // compete.
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            // t and i are captured by value because the action runs later, when the loop variable
            // has moved on.
            for (int i = 0; i < kPerThread; ++i) EngineMainThreadDispatcher::Enqueue([&seen, t, i] { seen[t].push_back(i); });
        });
    go = true;
    // Frames run while the workers are still queueing.
    for (int frame = 0; frame < 50; ++frame) w.sdk.Step();
    for (auto& t : workers) t.join();
    // After the joins nothing more can be queued, so one last frame has to empty whatever remains
    // of the 1800 actions (6 x 300).
    w.sdk.Step();

    for (int t = 0; t < kThreads; ++t) {
        // A lost or doubled action changes the size, and a reordered one breaks the match between
        // index and value below.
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
    // One step has to run both, so the drain must also reach work appended while it is running.
    w.sdk.Step();
    EXPECT_THAT(ran, ElementsAre("outer", "inner"));
}

TEST(EngineMainThreadDispatcherTest, AThrowingActionEndsUpInItsTaskAndLeavesTheRestRunning) {
    DispatcherWorld w;
    int after = 0;
    // The exception is kept in the future and rethrown by get(), so Step() returns normally and
    // the counter queued behind it still runs.
    auto task = EngineMainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("no fill"); });
    EngineMainThreadDispatcher::Enqueue([&] { ++after; });
    w.sdk.Step();
    EXPECT_THROW(task.get(), std::runtime_error);
    EXPECT_EQ(after, 1);
}

TEST(EngineMainThreadDispatcherTest, QueuedRoutinesRunOnTheDispatcher) {
    DispatcherWorld w;
    int steps = 0;
    // The counter is a parameter and not a capture: the lambda object dies with this statement,
    // while the coroutine resumes a frame later and keeps its parameters in its own frame.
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

namespace {

// Queues work from its OnDestroy, as a module torn down with its world may.
struct QueuesWhenDestroyed : engine::Component {
    std::atomic<int>* ran = nullptr;
    void OnDestroy() override {
        // Copies the pointer into the action, which therefore holds nothing of the component that
        // is being destroyed.
        EngineMainThreadDispatcher::Enqueue([ran = ran] { ++*ran; });
    }
};

}  // namespace

TEST(EngineMainThreadDispatcherTest, WorkLeftOrQueuedWhileAWorldEndsNeverRunsInTheNext) {
    // Declared outside both worlds, so an action that survived the first one would still have a
    // live counter to raise.
    std::atomic<int> stale{0};
    {
        DispatcherWorld first;
        first.sdk.Step();
        EngineMainThreadDispatcher::Enqueue([&stale] { ++stale; });  // left in the queue
        first.sdk.world().CreateGameObject("Module").AddComponent<QueuesWhenDestroyed>().ran = &stale;
    }
    DispatcherWorld next;
    int fresh = 0;
    EngineMainThreadDispatcher::Enqueue([&fresh] { ++fresh; });
    // Two frames, so that work handed on to a later frame would show up as well.
    next.sdk.Step(2);
    EXPECT_EQ(stale.load(), 0);
    EXPECT_EQ(fresh, 1);
}

TEST(EngineMainThreadDispatcherTest, WorkQueuedBeforeTheDispatcherIsMadeRunsInItsFirstFrame) {
    sdktest::SdkTestWorld sdk;
    int ran = 0;
    std::thread worker([&ran] { EngineMainThreadDispatcher::Enqueue([&ran] { ++ran; }); });
    worker.join();
    EngineMainThreadDispatcher::Inject();
    sdk.Step();
    EXPECT_EQ(ran, 1);
}

#ifdef NDEBUG
// Debug builds stop at the assert; release builds keep the check as a refusal.
TEST(EngineMainThreadDispatcherTest, DrainOffTheMainThreadIsRefusedWithAnError) {
    DispatcherWorld w;
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    EngineMainThreadDispatcher::Enqueue([&] {
        ranOn = std::this_thread::get_id();
        ran = true;
    });
    engine::PlatformLog::ScopedCapture log;
    // Fetched on the main thread, so the worker's only call is the Drain() under test.
    auto* dispatcher = EngineMainThreadDispatcher::Instance();
    std::thread worker([dispatcher] { dispatcher->Drain(); });
    worker.join();
    EXPECT_FALSE(ran.load());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "EngineMainThreadDispatcher.Drain was called off the main thread"));

    // The refused drain leaves the action in the queue, and the next regular frame runs it on the
    // right thread.
    w.sdk.Step();
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
#endif

TEST(EngineMainThreadDispatcherTest, WorkOfAnOwnerGoneOrRenewedIsDroppedWithItsNotice) {
    DispatcherWorld w;
    std::vector<std::string> ran;
    // name is copied into both actions because the caller's string is gone by the time a frame
    // runs one of them.
    auto enqueue = [&ran](const engine::AliveToken& owner, const std::string& name) {
        EngineMainThreadDispatcher::EnqueueWhileAlive(owner, [&ran, name] { ran.push_back(name); },
                                                      [&ran, name] { ran.push_back(name + " dropped"); });
    };
    engine::AliveToken kept;
    auto gone = std::make_unique<engine::AliveToken>();
    enqueue(kept, "kept");
    enqueue(*gone, "gone");
    gone.reset();
    engine::AliveToken renewed;
    enqueue(renewed, "before renewal");
    // Renewal ends the token's earlier life: work queued before it is dropped although the token
    // object still exists.
    renewed.Renew();
    enqueue(renewed, "after renewal");
    engine::AliveToken guard;
    auto guarded = guard.Guard([&ran](int n) { ran.push_back("guarded " + std::to_string(n)); });
    // A guarded call runs at once and not through the queue, so its entry comes first in the list;
    // the call after Renew() does nothing and leaves no notice.
    guarded(1);
    guard.Renew();
    guarded(2);

    w.sdk.Step();
    EXPECT_THAT(ran, ElementsAre("guarded 1", "kept", "gone dropped", "before renewal dropped", "after renewal"));
}
