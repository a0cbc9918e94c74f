/*
 * Checks that a handler list can be changed while it is delivering. Remove called from another
 * thread blocks until the running handler is done, while Remove from inside a handler returns
 * without waiting for itself. DeliverTo reaches a single id, and nobody once that id is gone.
 */
#include "outside/common/HandlerList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>

#include "outside/common/SdkWorker.h"

namespace {

using Handler = std::function<void(int)>;

TEST(HandlerListTest, UnsubscribingFromAnotherThreadWaitsForTheDeliveryInProgress) {
    outside::HandlerList<Handler> list;
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> finished = false;
    const auto id = list.Add([&](int) {
        entered.set_value();
        release.get_future().wait();
        finished = true;
    });
    outside::SdkWorker worker("Outside-Test");
    worker.Post([&] { list.ForEach([](const Handler& h) { h(1); }); });
    // Makes sure the handler is running before Remove starts; otherwise Remove could come first
    // and return at once, and the timeout below would fail.
    entered.get_future().wait();

    auto removed = std::async(std::launch::async, [&] { return list.Remove(id); });
    EXPECT_EQ(removed.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    EXPECT_TRUE(removed.get());
    EXPECT_TRUE(finished);  // Remove returned only after the handler was done
    EXPECT_EQ(list.Count(), 0u);
}

TEST(HandlerListTest, AHandlerMayUnsubscribeItselfAndOthersAreStillCalledOnceEach) {
    outside::HandlerList<Handler> list;
    outside::HandlerList<Handler>::Id self = 0;
    int calls = 0;
    // The handler captures self by reference because the id is known only after Add has returned.
    self = list.Add([&](int) {
        ++calls;
        list.Remove(self);  // from inside its own delivery: must not wait for itself
    });
    list.Add([&](int) { ++calls; });
    list.ForEach([](const Handler& h) { h(1); });
    list.ForEach([](const Handler& h) { h(2); });
    // The first round calls both handlers and the second only the one left: 2 + 1 = 3.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(list.Remove(self));
}

TEST(HandlerListTest, DeliversToOneIdOnlyWhileItIsSubscribed) {
    outside::HandlerList<Handler> list;
    int first = 0, second = 0;
    const auto a = list.Add([&](int v) { first += v; });
    list.Add([&](int v) { second += v; });
    list.DeliverTo(a, [](const Handler& h) { h(5); });
    list.Remove(a);
    list.DeliverTo(a, [](const Handler& h) { h(7); });
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 0);
}

}  // namespace
