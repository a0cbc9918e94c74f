/*
 * Subscribes to the messaging token before and after it is known, and once with an immediate
 * unsubscribe, and checks who hears it, when, on which thread and with what value.
 */
#include "outside/firebase/DevFirebase.h"

#include <gtest/gtest.h>

#include "outside/common/Recorded.h"

namespace {

TEST(DevMessagingTest, EverySubscriberHearsTheTokenOnceOnTheSdkThreadAndAnUnsubscribedOneNever) {
    outside::FirebaseProfile profile;
    profile.messaging = {.latency = {0.03, 0}, .token = ""};
    outside::DevFirebase firebase(profile, {}, std::mt19937_64(7));
    auto& messaging = firebase.messaging();

    outsidetest::Recorded<std::string> first, second, gone;
    const auto asked = std::chrono::steady_clock::now();
    messaging.SubscribeTokenReceived(first.Callback());
    // The subscription ends at once, while the 0.03 s latency of the token is still running.
    messaging.UnsubscribeTokenReceived(messaging.SubscribeTokenReceived(gone.Callback()));
    ASSERT_TRUE(first.WaitFor(1));
    messaging.SubscribeTokenReceived(second.Callback());  // after the token is known
    ASSERT_TRUE(second.WaitFor(1));

    const auto call = first.calls().front();
    EXPECT_GE(outsidetest::SecondsAfter(asked, call), 0.03);
    EXPECT_NE(call.thread, std::this_thread::get_id());
    EXPECT_EQ(call.value, messaging.token());
    EXPECT_EQ(second.calls().front().value, messaging.token());
    // The token has already reached the others, so 50 ms more would show a late call, to first as
    // well.
    EXPECT_FALSE(gone.WaitFor(1, std::chrono::milliseconds(50)));
    EXPECT_EQ(first.calls().size(), 1u);
    // The token comes from the seed: another Firebase with the same seed has the same one.
    outside::DevFirebase replay(profile, {}, std::mt19937_64(7));
    EXPECT_EQ(replay.messaging().token(), messaging.token());
}

}  // namespace
