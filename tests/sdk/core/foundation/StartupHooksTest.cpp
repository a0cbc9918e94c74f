/*
 * Checks that start-up hooks are kept by phase, run in the order they were added and run once per
 * phase, and that running the first phase moves the launch number on.
 */
#include "sdk/core/foundation/StartupHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

TEST(StartupHooksTest, EachPhaseRunsItsHooksOnceInTheOrderAdded) {
    StartupHooks hooks;
    std::vector<std::string> ran;
    auto record = [&](std::string name) {
        // The name's prefix picks the phase, so mixed calls below fill both lists.
        hooks.Add(name.starts_with("after") ? StartupPhase::AfterFirstSceneLoad : StartupPhase::BeforeFirstSceneLoad,
                  name, [&ran, name] { ran.push_back(name); });
    };
    record("after:Nimbra");
    record("dispatcher");
    record("connectivity");
    record("after:bridge");
    record("Tovalo");

    auto launch = StartupHooks::CurrentLaunch();
    hooks.Run(StartupPhase::BeforeFirstSceneLoad);
    // A repeated run neither calls the hooks again nor raises the launch number, which ends at
    // launch + 1 and not launch + 2.
    hooks.Run(StartupPhase::BeforeFirstSceneLoad);
    EXPECT_THAT(ran, ElementsAre("dispatcher", "connectivity", "Tovalo"));
    EXPECT_EQ(StartupHooks::CurrentLaunch(), launch + 1);

    hooks.Run(StartupPhase::AfterFirstSceneLoad);
    EXPECT_THAT(ran, ElementsAre("dispatcher", "connectivity", "Tovalo", "after:Nimbra", "after:bridge"));
    EXPECT_THAT(hooks.Names(StartupPhase::AfterFirstSceneLoad), ElementsAre("after:Nimbra", "after:bridge"));
}
