/*
 * Runs the ads module on the simulated mediation service and checks that its config switches
 * decide the outcome of start, load, show and reward. A small fixture writes the remote configs,
 * registers the service, initializes the modules and steps the world. The tests then advance
 * simulated time past the load delay and count the callbacks that Show() makes.
 */
#include "sdk/ads/mediation/DummyMediationService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/module/Tovalo.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/remoteconfig/Nimbra.h"

using namespace BrenmoorGames::TovaloModule;

namespace {

/// The module on the simulated service, its interstitial and rewarded video loaded once.
struct DummyRun {
    explicit DummyRun(DummyMediationServiceConfig config) : service(std::move(config)) {
        world.WriteConfig("NimbraConfig", R"({"Enabled": true})");
        // The after-close reloads are off, but the after-init loads keep their defaults. That is
        // why the rewarded video is already loading when the first test looks, though nobody
        // called Load().
        world.WriteConfig("TovaloConfig", R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterClose": false,
            "AutoLoadRewardedVideoAfterClose": false})");
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        // The service is registered before the module is injected and initialized, so the start
        // runs on the simulated service.
        Tovalo::RegisterService(service);
        Tovalo::Inject();
        BrenmoorGames::NimbraModule::Nimbra::Instance().Initialize();
        Tovalo::Instance().Initialize();
        world.Step(2);
    }
    // Declared before world, so it is built first and destroyed last.
    DummyMediationService service;
    sdktest::SdkTestWorld world;
};

TEST(DummyMediationServiceTest, TheSwitchesDecideLoadsShowsAndRewardsAfterTheConfiguredDelay) {
    struct Case {
        const char* name;
        bool loads, shows, rewards;
        int watched, aborted;
    };
    // One switch is off in each failing case, and each of them ends in aborted. With "no fill" the
    // show and reward switches are on, yet Show() still aborts because nothing was loaded.
    const Case cases[] = {{"all well", true, true, true, 1, 0},
                          {"no reward", true, true, false, 0, 1},
                          {"show fails", true, false, true, 0, 1},
                          {"no fill", false, true, true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DummyMediationServiceConfig config;
        config.LoadRewardedVideoSuccessfully = c.loads;
        config.ShowRewardedVideoSuccessfully = c.shows;
        config.GiveRewardAfterRewardedVideo = c.rewards;
        config.LoadRewardedVideoDelay = 2;
        DummyRun run(config);
        ASSERT_TRUE(Tovalo::Instance().Ready());
        EXPECT_TRUE(Tovalo::RewardedVideo().IsLoading());
        // The delay is 2 seconds: at 1.9 the ad must still be missing, and 0.2 later it is there
        // if loads is true.
        run.world.Advance(1.9);
        EXPECT_FALSE(Tovalo::RewardedVideo().IsLoaded());
        run.world.Advance(0.2);
        EXPECT_EQ(Tovalo::RewardedVideo().IsLoaded(), c.loads);
        int watched = 0, aborted = 0;
        Tovalo::RewardedVideo().Show([&] { ++watched; }, [&] { ++aborted; }, std::nullopt);
        // No frame is stepped after Show(), so the one callback that is due must have run before
        // Show() returned.
        EXPECT_EQ(watched, c.watched);
        EXPECT_EQ(aborted, c.aborted);
    }
}

TEST(DummyMediationServiceTest, AFailedStartLeavesTheModuleFailed) {
    DummyMediationServiceConfig config;
    config.InitializeSuccessfully = false;
    DummyRun run(config);
    EXPECT_EQ(Tovalo::Instance().State().Value(), BrenmoorGames::Toolkin::InitializationResult::FailedToInitialize);
    EXPECT_FALSE(Tovalo::Interstitial().Enabled());
}

}  // namespace
