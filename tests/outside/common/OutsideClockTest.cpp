/*
 * Checks the driven clock, whose time moves only through Advance. Advance returns after the tasks
 * that became due have run on their worker's thread, so a test can read results without waiting.
 * Together with a seeded engine this puts even a jittered answer on the same frame in every run.
 */
#include "outside/common/OutsideClock.h"

#include <gtest/gtest.h>

#include "outside/admost/DevAdmost.h"
#include "outside/common/OutsideSeed.h"
#include "outside/common/Recorded.h"
#include "outside/common/SdkWorker.h"

namespace {

TEST(OutsideClockTest, ADrivenClocksTasksHaveRunWhenTheAdvancePastTheirDueTimeReturns) {
    auto clock = outside::OutsideClock::Driven();
    outsidetest::Recorded<int> ran;
    outside::SdkWorker worker("Outside-Test", clock);
    worker.PostAfter(0.5, [&] { ran.Add(1); });
    clock->Advance(0.4);
    EXPECT_TRUE(ran.calls().empty());
    clock->Advance(0.5);
    ASSERT_EQ(ran.calls().size(), 1u);  // no wait: Advance returned after the task
    EXPECT_NE(ran.calls()[0].thread, std::this_thread::get_id());

    clock->Advance(0.2);  // never backwards
    EXPECT_EQ(clock->Now(), 0.5);
    worker.PostAfter(0.25, [&] { ran.Add(2); });  // due at 0.75
    clock->Advance(0.7);
    EXPECT_EQ(ran.calls().size(), 1u);
    clock->Advance(0.75);
    EXPECT_EQ(ran.calls().size(), 2u);
}

/// The frame (at 60 per second) at which a jittered Admost start answers.
int AnswerFrame(std::uint64_t seed) {
    auto clock = outside::OutsideClock::Driven();
    outside::DevAdmost admost({.latency = {0.2, 1.0}, .initSuccess = true, .errorMessage = "", .remoteConfig = {}},
                              outside::OutsideSeed(seed).EngineFor("Admost"), clock);
    outsidetest::Recorded<bool> started;
    admost.Start({}, [&](bool success, std::string) { started.Add(success); });
    // 120 frames make two seconds, beyond the latest answer at 0.2 + 1.0 = 1.2 s, so -1 means that
    // none came. Dividing the frame number each time keeps rounding errors from adding up.
    for (int frame = 1; frame <= 120; ++frame) {
        clock->Advance(frame / 60.0);
        if (!started.calls().empty()) return frame;
    }
    return -1;
}

TEST(OutsideClockTest, OnADrivenClockTheSameSeedAnswersAtTheSameFrame) {
    const int frame = AnswerFrame(21);
    // At 60 frames a second 0.2 s is frame 12 and 1.2 s is frame 72; the -1 of a missing answer
    // fails here too.
    EXPECT_GE(frame, 12);  // 0.2 s at least
    EXPECT_LE(frame, 72);  // 1.2 s at most
    for (int run = 0; run < 5; ++run) EXPECT_EQ(AnswerFrame(21), frame);
}

}  // namespace
