/*
 * Checks the behaviour that the full-screen formats share: refusal before the module is ready,
 * retries with a growing delay, reloads after coming back online, and the record reported when a
 * show fails. Each test launches the module, posts scripted SDK callbacks and steps the world so
 * that the facade reacts to them. Load calls are counted to tell whether a retry or reload was
 * really sent. The last test runs the same failure through interstitial, rewarded video and app
 * open.
 */
#include "sdk/ads/module/FullScreenAdFacade.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/analytics/RecordingAnalytics.h"

using namespace adstest;
using namespace analyticstest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kInterLoad = "load INTER inter-main";

TEST(FullScreenAdFacadeTest, BackOffDoublesFromTwoSecondsUpToSixtyFour) {
    // The delay is 2 to the power of the attempt, held at 64 from the sixth on. Attempt 40 guards
    // the limit itself, since 2 to the power of 40 does not fit in a 32-bit int.
    const std::pair<int, int> cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (const auto& [attempt, seconds] : cases)
        EXPECT_EQ(FullScreenAdFacade::BackOffSeconds(attempt), seconds) << "attempt " << attempt;
}

TEST(FullScreenAdFacadeTest, BeforeTheModuleIsReadyALoadIsRefusedAndAfterwardsItReachesTheNetwork) {
    AdsTestWorld ads;
    // The same call is made before and after the launch: first it only logs, then it sends exactly
    // one load. The empty check in between shows that the launch itself loads nothing.
    Tovalo::Interstitial().Load();
    EXPECT_THAT(ads.Lines(), Contains("Interstitial is disabled"));
    ads.Launch();
    ASSERT_TRUE(Tovalo::Instance().Ready());
    EXPECT_THAT(ads.Calls("load"), IsEmpty());
    Tovalo::Interstitial().Load();
    EXPECT_THAT(ads.Calls("load"), ElementsAre(kInterLoad));
}

TEST(FullScreenAdFacadeTest, FailedLoadsRetryAfterTheBackOffDelaysAndAFillStartsAgainAtTwoSeconds) {
    AdsTestWorld ads;
    ads.Launch();
    Tovalo::Interstitial().Load();
    // Counts the load just sent by hand. Each round below adds one retry, so the count ends at 8
    // after seven failures.
    std::size_t loads = 1;
    // Each failure waits its own delay: one frame short of it nothing is sent, at it one load.
    for (int delay : {2, 4, 8, 16, 32, 64, 64}) {
        ads.sdk.LoadFailed(FullScreenFormat::Interstitial, kInterUnit);
        ads.world.Step();
        // Two frames are held back here and given by the Step(2) below, so the first check falls
        // just before the retry and the second just after it.
        ads.world.Advance(delay - 2 * sdktest::SdkTestWorld::kStep);
        EXPECT_EQ(ads.Calls(kInterLoad).size(), loads) << "retry after " << delay << " s came early";
        ads.world.Step(2);
        EXPECT_EQ(ads.Calls(kInterLoad).size(), ++loads) << "retry after " << delay << " s";
    }
    EXPECT_EQ(Tovalo::Interstitial().RetryAttempt(), 7);
    EXPECT_THAT(ads.Lines(), Contains("Retrying to load InterstitialAd in 64 seconds"));

    ads.sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    EXPECT_EQ(Tovalo::Interstitial().RetryAttempt(), 0);
    // A loaded ad would make the next Load() a refused repeat. Showing and closing it clears that
    // state, so the load below really starts and can fail.
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kInterUnit);  // no longer ready
    ads.world.Step();
    ads.sdk.Hidden(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    Tovalo::Interstitial().Load();
    ads.sdk.LoadFailed(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    // The fill reset the attempt count, so this failure is a first one again and waits 2 seconds,
    // not 64.
    EXPECT_EQ(ads.Lines().back(), "Retrying to load InterstitialAd in 2 seconds");
}

TEST(FullScreenAdFacadeTest, AFailureOfflineSchedulesNothingAndComingBackOnlineReloadsEveryIdleFormat) {
    AdsTestWorld ads;
    ads.Launch();
    // A loaded rewarded video is the counterpart here: coming back online must reload the idle
    // interstitial and leave this one alone.
    ads.FillRewarded();
    Tovalo::Interstitial().Load();
    ads.SetOnline(false);
    ads.sdk.LoadFailed(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    // Longer than the longest back-off of 64 seconds, so a retry scheduled by mistake would have
    // shown up as a second load.
    ads.world.Advance(70);
    EXPECT_EQ(ads.Calls(kInterLoad).size(), 1u);
    EXPECT_EQ(Tovalo::Interstitial().RetryAttempt(), 0);

    // No frame is stepped after this call, so the reload has to be sent while the change to online
    // is being handled.
    ads.SetOnline(true);
    EXPECT_THAT(ads.Lines(), Contains("Game is ONLINE"));
    EXPECT_THAT(ads.Lines(), Contains("Reloading interstitial after being online"));
    // The rewarded video is loaded already; nothing to reload there.
    EXPECT_THAT(ads.Lines(), ::testing::Not(Contains("Reloading rewarded video after being online")));
    EXPECT_EQ(ads.Calls(kInterLoad).size(), 2u);
    EXPECT_EQ(ads.Calls("load REWARDED").size(), 1u);
}

}  // namespace

TEST(FullScreenAdFacadeTest, AFailedShowReportsTheRecordOfTheAdThatFailedNotOfTheReloadItStarts) {
    struct Case {
        FullScreenFormat format;
        const char* unit;
        // The three Show() signatures differ, so each case wraps its own call in a function
        // without parameters.
        std::function<void()> show;
    };
    const Case cases[] = {
        {FullScreenFormat::Interstitial, kInterUnit, [] { Tovalo::Interstitial().Show(std::nullopt); }},
        {FullScreenFormat::Rewarded, kRewardedUnit, [] { Tovalo::RewardedVideo().Show(nullptr, nullptr, std::nullopt); }},
        {FullScreenFormat::AppOpen, "appopen-main", [] { Tovalo::AppOpen().Show(std::nullopt); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ScriptedMediationSdk::Name(c.format));
        // The after-init loads are off, so the load count below holds only the explicit load and
        // the reload after the failed show.
        AdsTestWorld ads(R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
            "AutoLoadRewardedVideoAfterInit": false, "AutoLoadAppOpenAfterInit": false})",
                         R"({"_maxSdkKey": "key-1", "_androidInterstitialAdUnitID": "inter-main",
            "_androidRewardedVideoAdUnitID": "rewarded-main", "_androidAppOpenAdUnitID": "appopen-main"})");
        RecordingAnalytics analytics;
        ads.Launch();
        const std::string load = fmt::format("load {} {}", ScriptedMediationSdk::Name(c.format), c.unit);
        if (c.format == FullScreenFormat::Interstitial) Tovalo::Interstitial().Load();
        if (c.format == FullScreenFormat::Rewarded) Tovalo::RewardedVideo().Load();
        if (c.format == FullScreenFormat::AppOpen) Tovalo::AppOpen().Load();
        ads.sdk.Loaded(c.format, c.unit);
        ads.world.Step();
        // The ad is loaded and shown, and the SDK then reports that the display failed. That one
        // callback both starts the reload and reports the error, so the order of the two matters.
        c.show();
        ads.sdk.DisplayFailed(c.format, c.unit);
        ads.world.Step();
        EXPECT_EQ(ads.Calls(load).size(), 2u);  // the facade reloaded at once
        const auto errors = analytics.firebase.Starting("custom ad_error_data");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr("ad_error_type=Display"));
        // The network and unit name come from the ad that was filled. A report built from the
        // reload's record could not name the network, because that load has not been answered yet.
        EXPECT_THAT(errors[0], testing::HasSubstr("ad_source=TestNetwork"));
        EXPECT_THAT(errors[0], testing::HasSubstr(std::string("ad_unit_name=") + c.unit));
    }
}
