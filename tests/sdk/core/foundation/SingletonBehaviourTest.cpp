#include "sdk/core/foundation/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"

using namespace BrenmoorGames::Toolkin;

namespace {
class Watcher final : public SingletonBehaviour<Watcher> {};
}  // namespace

TEST(SingletonBehaviourTest, CreatesOneNamedObjectKeptAcrossSceneLoads) {
    sdktest::SdkTestWorld sdk;
    Watcher* first = Watcher::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "[Watcher]");
    sdk.world().RegisterScene("Next", [](engine::World&, engine::Scene&) {});
    sdk.world().LoadScene("Next");
    sdk.Step();
    EXPECT_EQ(Watcher::Instance(), first);
    EXPECT_EQ(sdk.world().FindObjectsOfType<Watcher>().size(), 1u);
}

TEST(SingletonBehaviourTest, FindsAnInstanceAlreadyInTheScene) {
    sdktest::SdkTestWorld sdk;
    auto& placed = sdk.world().CreateGameObject("Placed").AddComponent<Watcher>();
    EXPECT_EQ(Watcher::Instance(), &placed);
}

TEST(SingletonBehaviourTest, GoneAfterDestructionWithOneWarningUntilTheNextLaunch) {
    {
        // The inner scope ends this world before the next launch is built below.
        sdktest::SdkTestWorld sdk;
        Watcher* w = Watcher::Instance();
        sdk.world().Destroy(w->gameObject());
        sdk.Step();
        // Capturing starts after the destruction, so the single entry belongs to the two Instance
        // calls that follow: the first warns, the second stays silent.
        engine::PlatformLog::ScopedCapture log;
        EXPECT_EQ(Watcher::Instance(), nullptr);
        EXPECT_EQ(Watcher::Instance(), nullptr);
        auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].severity, engine::LogSeverity::Warning);
        EXPECT_EQ(entries[0].text, "Watcher has already destroyed, returning null.");
    }
    sdktest::SdkTestWorld next;
    EXPECT_NE(Watcher::Instance(), nullptr);
}

TEST(SingletonBehaviourTest, AfterQuitTheLiveInstanceServesButNoneIsMadeAgain) {
    sdktest::SdkTestWorld sdk;
    Watcher* w = Watcher::Instance();
    sdk.world().SendApplicationQuit();
    EXPECT_TRUE(Watcher::ShuttingDown());
    EXPECT_EQ(Watcher::Instance(), w);
    // With the living object gone, the quit flag alone decides, and Instance returns null instead
    // of making another.
    sdk.world().Destroy(w->gameObject());
    sdk.Step();
    EXPECT_EQ(Watcher::Instance(), nullptr);
}

namespace {
// A module-like singleton whose teardown looks the scene singleton up, as one that stops
// listening to a time-out does.
struct StopsListeningOnReset {
    bool listening = false;
    ~StopsListeningOnReset() {
        if (listening) Watcher::Instance();
    }
};
}  // namespace

TEST(SingletonBehaviourTest, ALookUpDuringTheResetDoesNotEndTheInstanceForTheNextWorldOfTheLaunch) {
    static StopsListeningOnReset holder;
    static const bool resettable = SingletonReset::RegisterRebuild(holder, [](StopsListeningOnReset& at) {
        at.~StopsListeningOnReset();
        ::new (&at) StopsListeningOnReset();
    });
    ASSERT_TRUE(resettable);
    StartupHooks::BeginLaunch();
    {
        engine::World world;
        holder.listening = true;
        ASSERT_NE(Watcher::Instance(), nullptr);  // first looked up after the holder registered
        SingletonReset::ResetAll();
    }  // the world, and the Watcher in it, end after the reset
    engine::World next;
    EXPECT_NE(Watcher::Instance(), nullptr) << "the same launch's next world makes its own";
    SingletonReset::ResetAll();
}
