/*
 * Pins down the frames in which SuperInvoke runs an action in its single, repeating and counted
 * forms, and what ends a pending one. Time moves only when the headless world is stepped, so the
 * expected frames are exact, at 60 to the second.
 */
#include "game/SuperInvokeUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/HeadlessWorld.h"

namespace {

using Tolvane::Util::SuperInvoke;

class SuperInvokeUtilTest : public ::testing::Test {
protected:
    engine::World& world() { return headless.world(); }
    /// The frames (counted from the call) in which the action ran.
    std::vector<int64_t> frames;
    void Record() { frames.push_back(world().clock.frameCount() - start); }

    testsupport::HeadlessWorld headless;
    engine::Component& host = world().CreateGameObject("Host").AddComponent<engine::Component>();
    // The comma expression steps one frame and then reads the counter. Members initialise in
    // declaration order, so headless has to stay above host and start, which both use it.
    int64_t start = (headless.Step(), world().clock.frameCount());
};

TEST_F(SuperInvokeUtilTest, OnceFormsRunAfterTheirDelay) {
    SuperInvoke(host, [this] { Record(); });
    SuperInvoke(host, [this] { Record(); }, 0.5f);
    headless.Step(60);
    // A call without a delay runs in frame 1, not inside the call itself; 0.5 s comes to frame 30.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 30}));
}

TEST_F(SuperInvokeUtilTest, ZeroDelayRepeatRunsInTheNextFrameThenEverySecond) {
    SuperInvoke(host, [this] { Record(); }, 0, 1);
    headless.Step(150);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 61, 121}));
}

TEST_F(SuperInvokeUtilTest, RepeatCountNumbersTheRunsAndEnds) {
    struct Case {
        int repeatCount;
        std::vector<int> runs;
    };
    // The longest case makes its last run at 0.1 + 2 × 0.25 = 0.6 s, about frame 36 of the 120
    // stepped. The lambda refers to a vector local to one pass, so its routine must have ended
    // before the next.
    for (const Case& c : {Case{3, {1, 2, 3}}, Case{0, {}}, Case{1, {1}}}) {
        std::vector<int> runs;
        auto handle = SuperInvoke(host, [&](int run) { runs.push_back(run); }, 0.1f, 0.25f, c.repeatCount);
        headless.Step(120);
        EXPECT_EQ(runs, c.runs) << "repeatCount " << c.repeatCount;
        EXPECT_FALSE(world().routines.IsRunning(handle)) << "repeatCount " << c.repeatCount;
    }
}

TEST_F(SuperInvokeUtilTest, WithoutACountTheCountedFormNeverEnds) {
    int last = 0;
    SuperInvoke(host, [&](int run) { last = run; }, 0, 0.5f);
    headless.Step(300);
    // Runs fall in frames 1, 31, 61 and so on. The tenth is in frame 271 and the eleventh would be
    // in 301, just past the 300 stepped.
    EXPECT_EQ(last, 10);
}

TEST_F(SuperInvokeUtilTest, StoppingTheHandleOrDestroyingTheHostEndsPendingRuns) {
    int stopped = 0, destroyed = 0, other = 0;
    auto handle = SuperInvoke(host, [&] { ++stopped; }, 0, 0.1f);
    SuperInvoke(host, [&] { ++destroyed; }, 0.5f);
    SuperInvoke(host, [&] { ++destroyed; }, 0, 0.1f);
    auto& otherHost = world().CreateGameObject("Other").AddComponent<engine::Component>();
    SuperInvoke(otherHost, [&] { ++other; }, 0.5f);

    headless.Step(1);
    host.StopRoutine(handle);
    // The repeat would be due 0.1 s after the first run, in frame 7, which these steps reach; the
    // count stays at 1 because of the stop.
    headless.Step(6);
    EXPECT_EQ(stopped, 1);
    world().Destroy(host.gameObject());
    // By now the 0.1 s repeat has run, while the 0.5 s call is still pending; after the host is
    // destroyed neither may add to the count.
    int before = destroyed;
    headless.Step(60);
    EXPECT_EQ(destroyed, before);
    EXPECT_EQ(other, 1);  // another host's invocation is unaffected
}

}  // namespace
