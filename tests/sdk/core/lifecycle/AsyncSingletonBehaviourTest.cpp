/*
 * Checks a singleton that reports its result later and, unlike a module, accepts further results.
 * The first result settles the waiters: those for success, those for failure and those for either.
 * Later results still change the observable state. Translations keeps the setter it is handed, so
 * a test calls Initialize first and then plays the answers through it.
 */
#include "sdk/core/lifecycle/AsyncSingletonBehaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

class Translations final : public AsyncSingletonBehaviour<Translations> {
public:
    std::function<void(InitializationResult)> pending;

protected:
    void OnInitialize(std::function<void(InitializationResult)> setResult) override { pending = std::move(setResult); }
};

}  // namespace

TEST(AsyncSingletonBehaviourTest, LaterResultsUpdateStateButNotTheWaiters) {
    sdktest::SdkTestWorld sdk;
    auto& t = *Translations::Instance();
    std::vector<InitializationResult> ready, observed;
    int succeeded = 0, failed = 0;
    t.State().Subscribe(engine::DelegateKey::Named(&observed), [&](bool init, InitializationResult r) {
        // Skips the call made on subscribing, which carries the current value and is no change.
        if (!init) observed.push_back(r);
    });
    t.WhenReady([&](InitializationResult r) { ready.push_back(r); });
    t.WhenInitialized([&] { ++succeeded; });
    t.WhenFailedToInitialize([&] { ++failed; });

    t.Initialize();
    // Equal to the state it began with, so the observer hears nothing, while the waiters still get
    // their first result.
    t.pending(InitializationResult::FailedToInitialize);
    EXPECT_TRUE(t.IsReady());
    // A real change of state this time, yet the waiters are already settled.
    t.pending(InitializationResult::Initialized);

    EXPECT_THAT(ready, ElementsAre(InitializationResult::FailedToInitialize));
    EXPECT_THAT(observed, ElementsAre(InitializationResult::Initialized));
    EXPECT_EQ(t.State().Value(), InitializationResult::Initialized);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);  // only a first result reaches the waiters
}

TEST(AsyncSingletonBehaviourTest, WaitersForAnOutcomeAlreadyReachedRunAtOnce) {
    sdktest::SdkTestWorld sdk;
    auto& t = *Translations::Instance();
    int succeeded = 0, failed = 0;
    t.Initialize();
    t.pending(InitializationResult::Initialized);
    t.WhenInitialized([&] { ++succeeded; });
    // The outcome is already known to be a success, so this waiter is not called.
    t.WhenFailedToInitialize([&] { ++failed; });
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
}
