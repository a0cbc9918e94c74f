/*
 * Runs the Facebook substitute's Init with a succeeding and then a failing profile, and checks on
 * which thread, how late and with what result it completes and whether visibility changes follow.
 */
#include "outside/facebook/DevFacebook.h"

#include <gtest/gtest.h>

#include "outside/common/Recorded.h"

namespace {

TEST(DevFacebookTest, InitCompletesOnTheSdkThreadWithTheProfilesOutcomeAndThenPlaysItsVisibilityScript) {
    for (bool succeeds : {true, false}) {
        outside::DevFacebook facebook({.latency = {0.03, 0},
                                       .initSuccess = succeeds,
                                       .visibility = {{0.01, false}, {0.02, true}}},
                                      std::mt19937_64(1));
        outsidetest::Recorded<bool> completed, shown;
        const auto asked = std::chrono::steady_clock::now();
        // IsInitialized is read inside the callback, so the state must be set before the
        // completion is called.
        facebook.Init([&] { completed.Add(facebook.IsInitialized()); }, shown.Callback());
        const auto call = completed.First();
        EXPECT_NE(call.thread, std::this_thread::get_id());
        EXPECT_GE(outsidetest::SecondsAfter(asked, call), 0.03);
        EXPECT_EQ(call.value, succeeds);
        if (succeeds) {
            ASSERT_TRUE(shown.WaitFor(2));
            const auto changes = shown.calls();
            EXPECT_FALSE(changes[0].value);
            EXPECT_TRUE(changes[1].value);
            // 0.03 s of latency plus the second entry's 0.02 s, counted from the Init call.
            EXPECT_GE(outsidetest::SecondsAfter(asked, changes[1]), 0.05);
        } else {
            // 80 ms outlasts both script entries.
            EXPECT_FALSE(shown.WaitFor(1, std::chrono::milliseconds(80))) << "a failed SDK shows nothing";
        }
    }
}

}  // namespace
