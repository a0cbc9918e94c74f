/*
 * Checks that application pause, focus and quit messages turn into save events and a shared paused
 * state. The fixture runs the start-up hooks in phase order and subscribes a counting store. The
 * tests then send messages through the world and compare the save count with PauseStateManager's
 * value. An external getter can override what the messages imply.
 */
#include "sdk/core/runtime/GlobalEventsManager.h"

#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/PauseStateManager.h"
#include "sdk/core/runtime/RuntimeStartup.h"

using namespace BrenmoorGames::Toolkin;

namespace {

struct Store {
    int saves = 0;
    void OnSave() { ++saves; }
};

/// A launch with the runtime managers' start-up hooks run.
struct Launched {
    sdktest::SdkTestWorld sdk;
    StartupHooks hooks;
    Store store;
    Launched() {
        // Paused is static and can carry a value from an earlier test, so it is reset before the
        // hooks run.
        PauseStateManager::Paused.SetValue(false);
        AddRuntimeStartupHooks(hooks);
        hooks.Run(StartupPhase::BeforeFirstSceneLoad);
        hooks.Run(StartupPhase::AfterFirstSceneLoad);
        GlobalEventsManager::Save.Subscribe(&store, &Store::OnSave);
    }
    // Save is static and holds the store's address, so the subscription must end before the store
    // is destroyed. The destructor body runs ahead of the members' destruction.
    ~Launched() { GlobalEventsManager::Save.Unsubscribe(&store, &Store::OnSave); }
};

}  // namespace

TEST(GlobalEventsManagerTest, PauseResumeAndQuitEachSave) {
    Launched app;
    ASSERT_NE(app.sdk.world().Find(GlobalEventsManager::kObjectName), nullptr);
    app.sdk.world().SendApplicationPause(true);
    app.sdk.world().SendApplicationPause(false);
    // Pausing and resuming save once each, and quitting adds the third.
    EXPECT_EQ(app.store.saves, 2);
    app.sdk.world().SendApplicationQuit();
    EXPECT_EQ(app.store.saves, 3);
}

TEST(GlobalEventsManagerTest, PauseFollowsFocusAndTheExternalGetter) {
    Launched app;
    auto& pause = *PauseStateManager::Instance();
    app.sdk.world().SendApplicationFocus(false);
    EXPECT_TRUE(PauseStateManager::Paused.Value());
    app.sdk.world().SendApplicationFocus(true);
    EXPECT_FALSE(PauseStateManager::Paused.Value());
    // Losing and regaining focus each changed the paused state, which makes two saves.
    EXPECT_EQ(app.store.saves, 2);

    // A game that keeps playing in the background says losing focus is no pause.
    EXPECT_TRUE(pause.SetExternalPauseStateGetter([] { return false; }));
    app.sdk.world().SendApplicationFocus(false);
    app.sdk.world().SendApplicationPause(true);
    // The getter's answer decides the shared state, while the manager's own flags still record
    // both messages. As the state stays false, no save is added to the earlier two.
    EXPECT_FALSE(PauseStateManager::Paused.Value());
    EXPECT_TRUE(pause.lostFocus());
    EXPECT_TRUE(pause.paused());
    EXPECT_EQ(app.store.saves, 2);
}

TEST(GlobalEventsManagerTest, AnEmptyPauseGetterIsRefused) {
    Launched app;
    auto& pause = *PauseStateManager::Instance();
    engine::PlatformLog::ScopedCapture log;
    // Refusal returns false and logs an error; the getter already in place is kept.
    EXPECT_FALSE(pause.SetExternalPauseStateGetter(nullptr));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "You cannot set a null external pause state getter"));
    app.sdk.world().SendApplicationPause(true);
    EXPECT_TRUE(PauseStateManager::Paused.Value());  // the earlier getter still answers
}
