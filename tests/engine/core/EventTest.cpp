/*
 * Exercises an event's subscriber list: who counts as a duplicate, what a raise does when handlers
 * edit the list, and whether threads can edit and raise together. Subscribers are told apart by
 * object and member, or by a key made from an address.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Listener {
    int calls = 0;
    void OnRaised(int v) { calls += v; }
    void Other(int) { calls += 100; }
};

TEST(EventTest, SameMemberOnSameObjectIsSubscribedOnceAndRemovedByName) {
    engine::Event<int> event;
    Listener a, b;
    event.Subscribe(&a, &Listener::OnRaised);
    event.Subscribe(&a, &Listener::OnRaised);
    event.Subscribe(&a, &Listener::Other);
    event.Subscribe(&b, &Listener::OnRaised);
    // Four calls leave three subscribers, as the repeated pair of `a` and OnRaised counts once.
    EXPECT_EQ(event.SubscriberCount(), 3u);
    event.Invoke(1);
    // 1 from OnRaised plus 100 from Other; a duplicate would have made it 102.
    EXPECT_EQ(a.calls, 101);
    EXPECT_EQ(b.calls, 1);
    event.Unsubscribe(&a, &Listener::Other);
    event.Invoke(1);
    EXPECT_EQ(a.calls, 102);
}

TEST(EventTest, RaiseIteratesTheSubscribersPresentWhenItBegan) {
    engine::Event<> event;
    int late = 0;
    int key = 0;
    event.Add(engine::DelegateKey::Named(&key), [&] {
        event.Add(engine::DelegateKey::Named(&late), [&] { ++late; });
        event.Remove(engine::DelegateKey::Named(&key));
    });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, ConcurrentSubscribersAreNeitherLostNorDuplicated) {
    engine::Event<> event;
    constexpr int kThreads = 4, kEach = 200;
    // Sized before the threads start, so the element addresses used as keys stay put and differ.
    std::vector<int> keys(kThreads * kEach);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                auto key = engine::DelegateKey::Named(&keys[t * kEach + i]);
                event.Add(key, [] {});
                event.Invoke();
                // Odd `i` are removed again, leaving 100 per thread, 400 in all.
                if (i % 2) event.Remove(key);
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(event.SubscriberCount(), static_cast<std::size_t>(kThreads * kEach / 2));
}

}  // namespace
