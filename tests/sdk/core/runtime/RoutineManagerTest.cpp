/*
 * Checks that a routine started through RoutineManager keeps advancing once per step across a
 * scene load and halts after Stop.
 */
#include "sdk/core/runtime/RoutineManager.h"

#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"

using namespace BrenmoorGames::Toolkin;

namespace {
engine::Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await engine::NextFrame{};
    }
}
}  // namespace

TEST(RoutineManagerTest, RoutinesOutliveSceneLoadsUntilStopped) {
    sdktest::SdkTestWorld sdk;
    int frames = 0;
    auto handle = RoutineManager::Start(CountFrames(frames));
    sdk.world().RegisterScene("Game", [](engine::World&, engine::Scene&) {});
    sdk.world().LoadScene("Game");
    sdk.Step(3);
    // Three steps give four counts because the body increments before its first wait.
    EXPECT_EQ(frames, 4);
    RoutineManager::Stop(handle);
    sdk.Step(3);
    EXPECT_EQ(frames, 4);
}
