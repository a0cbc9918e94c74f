/*
 * Drives TimeoutManager with the test world's clock and counts callbacks in Waiter objects.
 * Listeners are registered under a named context by object and method, time is moved with Advance,
 * and the counts show who was called. A context's timer may begin with its first listener or with
 * CreateContext, and the tests cover both.
 */
#include "sdk/core/runtime/TimeoutManager.h"

#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"

using namespace BrenmoorGames::Toolkin;

namespace {

struct Waiter {
    int timeouts = 0;
    void OnTimeout() { ++timeouts; }
};

}  // namespace

TEST(TimeoutManagerTest, FirstListenerStartsTheSharedWindowAndLateListenersAreToldAtOnce) {
    sdktest::SdkTestWorld sdk;
    sdk.world().clock.timeScale = 0;  // time-outs run on real time
    auto& timeouts = *TimeoutManager::Instance();
    Waiter a, b, late;
    timeouts.StartListeningForTimeout(TimeoutManager::InitializationContext, &a, &Waiter::OnTimeout);
    // A repeated registration must not add a second call: a still ends with one time-out.
    timeouts.StartListeningForTimeout(TimeoutManager::InitializationContext, &a, &Waiter::OnTimeout);
    sdk.Advance(5);
    timeouts.StartListeningForTimeout(TimeoutManager::InitializationContext, &b, &Waiter::OnTimeout);
    sdk.Advance(4.9);
    // 5 + 4.9 = 9.9 seconds have passed since a registered, and b joining at 5 has not restarted
    // the window; the next 0.2 brings it to 10.1 and fires both.
    EXPECT_EQ(a.timeouts + b.timeouts, 0);
    EXPECT_FALSE(timeouts.HasTimedOut(TimeoutManager::InitializationContext));

    sdk.Advance(0.2);
    EXPECT_EQ(a.timeouts, 1);
    EXPECT_EQ(b.timeouts, 1);
    EXPECT_TRUE(timeouts.HasTimedOut(TimeoutManager::InitializationContext));
    timeouts.StartListeningForTimeout(TimeoutManager::InitializationContext, &late, &Waiter::OnTimeout);
    // The call came from inside StartListeningForTimeout, as no time passes in between.
    EXPECT_EQ(late.timeouts, 1);
}

TEST(TimeoutManagerTest, ListenersAreOneShotAndStoppedOnesAreNotCalled) {
    sdktest::SdkTestWorld sdk;
    auto& timeouts = *TimeoutManager::Instance();
    Waiter kept, stopped;
    timeouts.CreateContext("Ads", 1);
    timeouts.StartListeningForTimeout("Ads", &kept, &Waiter::OnTimeout);
    timeouts.StartListeningForTimeout("Ads", &stopped, &Waiter::OnTimeout);
    timeouts.StopListeningForTimeout("Ads", &stopped, &Waiter::OnTimeout);
    sdk.Advance(1.1);
    EXPECT_EQ(kept.timeouts, 1);
    EXPECT_EQ(stopped.timeouts, 0);

    // Re-armed: the context starts over and earlier listeners are gone.
    timeouts.CreateContext("Ads", 1);
    EXPECT_FALSE(timeouts.HasTimedOut("Ads"));
    Waiter next;
    timeouts.StartListeningForTimeout("Ads", &next, &Waiter::OnTimeout);
    sdk.Advance(1.1);
    EXPECT_EQ(kept.timeouts, 1);
    EXPECT_EQ(next.timeouts, 1);
}

TEST(TimeoutManagerTest, ResetClearsTheMarkWithoutStartingATimer) {
    sdktest::SdkTestWorld sdk;
    auto& timeouts = *TimeoutManager::Instance();
    timeouts.CreateContext("Remote", 0.5f);
    sdk.Advance(0.6);
    ASSERT_TRUE(timeouts.HasTimedOut("Remote"));
    timeouts.ResetTimeout("Remote");
    Waiter w;
    timeouts.StartListeningForTimeout("Remote", &w, &Waiter::OnTimeout);
    sdk.Advance(20);
    // A new listener doesn't re-arm a reset context, so even 20 seconds produce no call.
    EXPECT_EQ(w.timeouts, 0);
    EXPECT_FALSE(timeouts.HasTimedOut("Unknown"));
}
