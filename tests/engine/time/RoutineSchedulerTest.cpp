/*
 * Drives coroutines by hand through a RoutineScheduler whose clock moves only when a test calls
 * Frame. Frame advances the clock before it ticks the scheduler, so waits are judged against the
 * new time. Routines leave marks in trace, in counters or as frame numbers, which the tests
 * compare between frames. The address of the fixture serves as the host by which routines are
 * counted and stopped.
 */
#include "engine/time/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/platform/PlatformLog.h"
#include "engine/time/FrameClock.h"

namespace {

using engine::Routine;

class RoutineSchedulerTest : public ::testing::Test {
protected:
    void Frame(float dt = 1.0f / 60) {
        clock.Advance(dt);
        scheduler.Tick();
    }
    engine::FrameClock clock;
    // Declared after the clock it is built on, so that it is destroyed before it.
    engine::RoutineScheduler scheduler{clock};
    std::vector<int> trace;
};

TEST_F(RoutineSchedulerTest, RunsToFirstWaitAtOnceAndResumesInALaterFrame) {
    // A coroutine reaches the captures through the lambda object, not through its own frame. The
    // lambda therefore has to be a named local that outlives the routine; a temporary would leave
    // the captures dangling.
    auto body = [&]() -> Routine {
        trace.push_back(1);
        co_await engine::WaitForSeconds{0};
        trace.push_back(2);
        co_await engine::NextFrame{};
        trace.push_back(3);
    };
    scheduler.Start(body(), this);
    EXPECT_EQ(trace, std::vector<int>{1});
    scheduler.Tick();  // same frame: a zero wait does not resume yet
    EXPECT_EQ(trace, std::vector<int>{1});
    Frame();
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    Frame();
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(scheduler.CountFor(this), 0u);
}

TEST_F(RoutineSchedulerTest, ScaledWaitFollowsTimeScaleAndRealtimeWaitDoesNot) {
    int scaledAt = 0, realAt = 0;
    auto wait = [&](bool real, int& at) -> Routine {
        if (real) co_await engine::WaitForSecondsRealtime{1};
        else co_await engine::WaitForSeconds{1};
        at = static_cast<int>(clock.frameCount());
    };
    clock.timeScale = 0.5f;
    scheduler.Start(wait(false, scaledAt), this);
    scheduler.Start(wait(true, realAt), this);
    // One real second is 60 frames; at half speed a scaled second takes 120. The loop runs ten
    // frames longer so that a late resume shows up as a wrong number instead of 0.
    for (int i = 0; i < 130; ++i) Frame();
    EXPECT_EQ(realAt, 60);
    EXPECT_EQ(scaledAt, 120);
}

TEST_F(RoutineSchedulerTest, AwaitedRoutineRunsInsideAndPropagatesItsException) {
    auto inner = [&]() -> Routine {
        trace.push_back(10);
        co_await engine::NextFrame{};
        trace.push_back(11);
        throw std::runtime_error("inner failed");
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        trace.push_back(99);  // never reached
    };
    // Set up before the routine runs, so that the failure message is captured.
    engine::PlatformLog::ScopedCapture log;
    scheduler.Start(outer(), this);
    // The exception passes from inner through the co_await into outer, skips the 99 and ends both.
    // The scheduler logs it and does not let it escape from Tick.
    Frame();
    EXPECT_EQ(trace, (std::vector<int>{10, 11}));
    EXPECT_TRUE(log.Contains("inner failed"));
    EXPECT_EQ(scheduler.CountFor(this), 0u);
}

TEST_F(RoutineSchedulerTest, StoppingAHostEndsItsRoutinesAndDestroysTheirFrames) {
    // The routines below loop forever, so this destructor can run only when a coroutine frame is
    // destroyed. That makes the counter a measure of released frames.
    struct Guard {
        int* destroyed;
        ~Guard() { ++*destroyed; }
    };
    int destroyed = 0, otherHost = 0;
    auto forever = [&]() -> Routine {
        Guard g{&destroyed};
        for (;;) co_await engine::NextFrame{};
    };
    scheduler.Start(forever(), this);
    scheduler.Start(forever(), this);
    auto kept = scheduler.Start(forever(), &otherHost);
    Frame();
    // Ends the two routines of this host; the third belongs to another address and survives until
    // its own Stop.
    scheduler.StopAll(this);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(scheduler.IsRunning(kept));
    scheduler.Stop(kept);
    EXPECT_FALSE(scheduler.IsRunning(kept));
    EXPECT_EQ(destroyed, 3);
}

TEST_F(RoutineSchedulerTest, ARoutineMayStopItselfWhileRunning) {
    engine::RoutineHandle self;
    auto body = [&]() -> Routine {
        // This wait lets Start return and assign self before the routine passes it to Stop.
        co_await engine::NextFrame{};
        // Stop must not destroy the frame that is executing. The body runs on to its next
        // co_await, which records the 1, and is not resumed after that.
        scheduler.Stop(self);
        trace.push_back(1);
        co_await engine::NextFrame{};
        trace.push_back(2);
    };
    self = scheduler.Start(body(), this);
    Frame();
    Frame();
    EXPECT_EQ(trace, std::vector<int>{1});
    EXPECT_FALSE(scheduler.IsRunning(self));
}

}  // namespace
