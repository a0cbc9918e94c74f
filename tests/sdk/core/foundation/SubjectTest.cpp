/*
 * Checks a value holder that tells its subscribers about changes. A subscriber is called at once
 * with init true and the current value, then with init false whenever a different value is set.
 * Subscribers are identified by a key, which also serves to remove them, and adding or removing
 * them must work from several threads at once.
 */
#include "sdk/core/foundation/Subject.h"

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using BrenmoorGames::Toolkin::Utilities::Subject;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

struct Listener {
    std::vector<std::pair<bool, int>> heard;
    void OnValue(bool init, int value) { heard.emplace_back(init, value); }
};

}  // namespace

TEST(SubjectTest, SubscribersHearTheCurrentValueThenOnlyRealChanges) {
    Subject<int> subject(3);
    Listener a, b;
    subject.Subscribe(&a, &Listener::OnValue);
    subject.Subscribe(&a, &Listener::OnValue);  // the same subscriber is kept once
    subject = 3;
    subject = 4;
    subject.Subscribe(&b, &Listener::OnValue);
    subject.Unsubscribe(&a, &Listener::OnValue);
    subject = 5;

    // The repeated Subscribe and the assignment of an equal 3 leave no trace, and 5 arrives after
    // this listener has left.
    EXPECT_THAT(a.heard, ElementsAre(Pair(true, 3), Pair(false, 4)));
    EXPECT_THAT(b.heard, ElementsAre(Pair(true, 4), Pair(false, 5)));
    const int& value = subject;
    EXPECT_EQ(value, 5);
}

TEST(SubjectTest, ComparesByValue) {
    Subject<std::string> subject("ON");
    int changes = 0;
    // The call made on subscribing has init true and adds 0, so just real changes are counted.
    subject.Subscribe(engine::DelegateKey::Named(&changes), [&](bool init, const std::string&) { changes += !init; });
    // Built at run time, so it is a separate string with equal text; a comparison by address would
    // report a change here.
    subject.SetValue(std::string("O") + "N");
    subject.SetValue("OFF");
    EXPECT_EQ(changes, 1);
}

TEST(SubjectTest, SubscribersAddedAndRemovedFromManyThreadsAreNeitherLostNorDuplicated) {
    Subject<int> subject(0);
    constexpr int kThreads = 8, kPerThread = 200;
    // Lends one distinct address per subscriber as its key. Sized before the threads start,
    // because growing it would move the addresses.
    std::vector<int> keys(kThreads * kPerThread);
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                auto key = engine::DelegateKey::Named(&keys[t * kPerThread + i]);
                subject.Subscribe(key, [&](bool, int) { calls.fetch_add(1, std::memory_order_relaxed); });
                // Every other one leaves again, racing the adds of the other threads.
                if (i % 2) subject.Unsubscribe(key);
            }
        });
    for (auto& t : threads) t.join();

    // 8 threads add 200 each, 1600 in all, and the odd half leaves, so 800 stay.
    EXPECT_EQ(subject.SubscriberCount(), static_cast<std::size_t>(kThreads * kPerThread / 2));
    // Subscribing already called the callbacks once with the current value, so the count starts
    // over before the change.
    calls = 0;
    subject = 1;
    EXPECT_EQ(calls.load(), kThreads * kPerThread / 2);
}
