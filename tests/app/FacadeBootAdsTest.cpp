// The boot's ad seams on the ad module's facades, with the mediation substitute behind them:
// test ads that fill, show, close by themselves headless and load again.
#include "app/FacadeBootAds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "outside/max/DevMediationSdk.h"
#include "sdk/ads/AdsTestWorld.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// Only the interstitial loads by itself, after the start and again after each close, so the log
// lines and loads in these tests are its own.
constexpr const char* kEagerTovaloConfig = R"({"AutoLoadBannerAfterInit": false,
    "AutoLoadInterstitialAfterInit": true, "AutoLoadRewardedVideoAfterInit": false,
    "AutoLoadInterstitialAfterClose": true})";

/// The substitute on a clock the frames drive, with every unit at `fillRate`.
struct SubstituteRun {
    // Members are initialised in the order of their declaration: the clock first, as the mediation
    // takes it, then the mediation, as `ads` is given its address. Reordering the fields would
    // pass on objects not yet built.
    explicit SubstituteRun(double fillRate)
        : clock(outside::OutsideClock::Driven()), mediation(Profile(fillRate), std::mt19937_64(7), clock),
          ads(kEagerTovaloConfig, kServiceConfig, &mediation) {}

    // The values fix the timing the tests count on: 0.2 and 0.5 seconds of latency fit well within
    // the first 1.5 seconds, and an ad stays up for 3.
    static outside::DevMediationSdk::Profile Profile(double fillRate) {
        outside::DevMediationSdk::Profile profile;
        profile.latency = {0.2, 0};
        profile.defaultUnit.fillRate = fillRate;
        profile.defaultUnit.loadLatency = {0.5, 0};
        profile.defaultUnit.viewSeconds = 3;
        return profile;
    }
    // Plays whole frames at 60 a second. The added 0.5 rounds, so a product just under a whole
    // number does not lose a frame; 1.5 seconds gives 90 frames. The substitute's clock is handed
    // the world's time after every step.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            ads.world.Step();
            clock->Advance(ads.world.world().clock.unscaledTime());
        }
    }

    std::shared_ptr<outside::OutsideClock> clock;
    outside::DevMediationSdk mediation;
    AdsTestWorld ads;
};

TEST(FacadeBootAdsTest, AtFullFillAnInterstitialLoadsShowsClosesByItselfAndLoadsAgain) {
    SubstituteRun run(1.0);
    app::BootAds boot = app::FacadeBootAds();
    std::vector<std::string> seen;
    // The listeners are added before the launch, and `seen` records the order as well as the
    // number of calls.
    boot.interstitial->Shown().Add(engine::DelegateKey::Named(&seen), [&seen] { seen.push_back("shown"); });
    boot.interstitial->Closed().Add(engine::DelegateKey::Named(&seen),
                                    [&seen](bool r) { seen.push_back(r ? "closed(true)" : "closed(false)"); });
    run.ads.Launch();
    run.Run(1.5);
    ASSERT_TRUE(Tovalo::Interstitial().IsLoaded());
    Tovalo::Interstitial().Show("level_end");
    run.Run(1);
    EXPECT_TRUE(Tovalo::Interstitial().IsShowing());
    // Four seconds after the show, the 3 seconds of viewing are over without any input.
    run.Run(3);
    EXPECT_THAT(seen, ElementsAre("shown", "closed(true)"));
    EXPECT_FALSE(Tovalo::Interstitial().IsShowing());
    EXPECT_THAT(run.ads.Lines(), Contains("AutoLoadInterstitialAfterClose is enabled. Loading interstitial automatically."));
    run.Run(1);
    EXPECT_TRUE(Tovalo::Interstitial().IsLoaded());
}

TEST(FacadeBootAdsTest, WithoutFillTheRetriesFollowTheBackOffDelays) {
    SubstituteRun run(0.0);
    run.ads.Launch();
    run.Run(2 + 4 + 8 + 4);  // the first load, its retries after 2, 4 and 8 s and their answers
    std::vector<std::string> retries;
    for (const auto& line : run.ads.Lines())
        if (line.rfind("Retrying to load InterstitialAd", 0) == 0) retries.push_back(line);
    // A further retry may already be announced by now, so more than three are accepted and only
    // the first three delays are compared.
    ASSERT_GE(retries.size(), 3u);
    EXPECT_EQ(retries[0], "Retrying to load InterstitialAd in 2 seconds");
    EXPECT_EQ(retries[1], "Retrying to load InterstitialAd in 4 seconds");
    EXPECT_EQ(retries[2], "Retrying to load InterstitialAd in 8 seconds");
    EXPECT_FALSE(Tovalo::Interstitial().IsLoaded());
}

}  // namespace
