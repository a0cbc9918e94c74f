/*
 * Drives the interstitial facade against a scripted ads SDK and checks when a show reaches that
 * SDK and when the module refuses it. A test launches the module, usually fills an ad, plays the
 * SDK's callbacks by hand and steps the world before it looks at the results. The caps are watched
 * through one cooldown, which a first launch, an interstitial close and a rewarded video close can
 * push later, and which a save carries over a restart. Refusals are read from the SDK's recorded
 * calls, the facade's events and the log.
 */
#include "sdk/ads/module/InterstitialAd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/time/WallClock.h"
#include "sdk/ads/AdsTestWorld.h"
#include "sdk/core/runtime/GlobalEventsManager.h"

using namespace adstest;
using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Takes the caps as bare JSON members and closes the object after them. They must not be blank or
// end in a comma, because the fixed part already ends in one. The automatic loads named here are
// off, so they add no calls to the ones a test counts.
std::string TovaloWithCaps(const std::string& caps) {
    return R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
        "AutoLoadRewardedVideoAfterInit": false, "AutoLoadRewardedVideoAfterClose": false, )" +
           caps + "}";
}

// Needs a loaded ad and no running cooldown, or the show is refused. Each callback gets a frame of
// its own, so the display is handled before the ad is hidden.
void ShowAndClose(AdsTestWorld& ads) {
    Tovalo::Interstitial().Show(std::nullopt);
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    ads.sdk.Hidden(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
}

TEST(InterstitialAdTest, TheFirstShowCapRefusesShowsAndOutlivesARestartButIsNotAppliedAgainAfterASave) {
    HeldAdClock clock;
    AdsTestWorld ads(TovaloWithCaps(R"("FirstInterstitialShowCap": 60, "AutoLoadInterstitialAfterClose": false)"));
    ads.Launch();
    ads.FillInterstitial();
    AdEventRecorder counts(Tovalo::Interstitial());
    EXPECT_TRUE(Tovalo::Interstitial().IsCapped());
    EXPECT_DOUBLE_EQ(Tovalo::Interstitial().Cooldown(), 60);
    EXPECT_THAT(ads.Lines(), Contains("InterstitialAdNextShowTime is 03/01/2026 12:01:00"));
    Tovalo::Interstitial().Show("level_end");
    EXPECT_THAT(ads.Calls("show"), IsEmpty());
    EXPECT_EQ(counts.Count("FailedToShow"), 1);
    EXPECT_EQ(counts.Count("Capped"), 1);
    EXPECT_THAT(ads.Lines(), Contains("Won't show interstitial. Wait 60 seconds..."));

    // The save ends the first session; the stored next show time stays.
    BrenmoorGames::Toolkin::GlobalEventsManager::Save.Raise();
    // 20 of the 60 seconds pass before the restart, which leaves 40. If the second launch applied
    // the first show cap again, the cooldown would read 60.
    AdClock::Advance(20s);
    ads.Restart();
    ads.Launch();
    EXPECT_FALSE(Tovalo::FirstSession());
    EXPECT_DOUBLE_EQ(Tovalo::Interstitial().Cooldown(), 40);
    // One second more than the 40 that remain, so the show falls after the stored time.
    AdClock::Advance(41s);
    ads.FillInterstitial();
    Tovalo::Interstitial().Show("level_end");
    EXPECT_THAT(ads.Calls("show"), ElementsAre("show INTER inter-main level_end"));
}

TEST(InterstitialAdTest, ACloseArmsTheShowCapOnlyWhenReloadingAfterCloseAndTheCapSurvivesARestart) {
    for (bool reload : {true, false}) {
        SCOPED_TRACE(reload ? "reload after close" : "no reload after close");
        HeldAdClock clock;
        AdsTestWorld ads(TovaloWithCaps(std::string(R"("InterstitialShowCap": 120, "AutoLoadInterstitialAfterClose": )") +
                                        (reload ? "true" : "false")));
        ads.Launch();
        ads.FillInterstitial();
        AdEventRecorder counts(Tovalo::Interstitial());
        ShowAndClose(ads);
        EXPECT_EQ(counts.Count("Closed(true)"), 1);
        // The first load filled the ad; the second is the reload that the close sets off.
        EXPECT_EQ(ads.Calls("load INTER").size(), reload ? 2u : 1u);
        BrenmoorGames::Toolkin::GlobalEventsManager::Save.Raise();
        ads.Restart();
        ads.Launch();
        // Without the reload the close arms no cap, so nothing is left to refuse a show after the
        // restart. With it, the held clock keeps the full 120 seconds.
        EXPECT_EQ(Tovalo::Interstitial().IsCapped(), reload);
        if (reload) {
            EXPECT_DOUBLE_EQ(Tovalo::Interstitial().Cooldown(), 120);
        }
    }
}

// Headless the engine's wall clock moves with the frames, however fast they are computed:
// a 60 s cap after a close at frame F refuses shows until frame F + 3600.
TEST(InterstitialAdTest, DrivenByFramesTheCapAfterACloseElapsesAfterSixtySecondsOfFrames) {
    // Switched over before the world is built, so launch and close both read the frame-driven
    // clock.
    engine::WallClock::DriveByFrames();
    // Declared ahead of the world so that it is destroyed after it. A failed ASSERT that leaves
    // the test early still puts the shared clock back.
    struct ClockBack {
        ~ClockBack() { engine::WallClock::Reset(); }
    } back;
    AdsTestWorld ads(TovaloWithCaps(R"("InterstitialShowCap": 60, "AutoLoadInterstitialAfterClose": true)"));
    ads.Launch();
    ads.FillInterstitial();
    AdEventRecorder counts(Tovalo::Interstitial());
    ShowAndClose(ads);
    ASSERT_EQ(counts.Count("Closed(true)"), 1);
    // The close used up the first ad. With another one loaded, a refusal can be put down to the
    // cap.
    ads.FillInterstitial();
    // At 60 frames a second the cap lasts 3600 frames. These steps stop just short of its end, and
    // the 3 further ones below go past it.
    for (int frame = 0; frame < 3598; ++frame) ads.world.Step();
    Tovalo::Interstitial().Show("level_end");
    EXPECT_EQ(counts.Count("Capped"), 1);
    EXPECT_EQ(ads.Calls("show INTER").size(), 1u);
    for (int frame = 0; frame < 3; ++frame) ads.world.Step();
    Tovalo::Interstitial().Show("level_end");
    EXPECT_EQ(counts.Count("Capped"), 1);
    EXPECT_EQ(ads.Calls("show INTER").size(), 2u);
}

TEST(InterstitialAdTest, ARewardedVideoCloseMovesTheNextShowLaterButNeverEarlier) {
    const std::pair<int, double> cases[] = {{100, 100}, {10, 30}, {-5, 30}};  // seconds ahead → cooldown after
    for (const auto& [ahead, expected] : cases) {
        SCOPED_TRACE(ahead);
        HeldAdClock clock;
        // The close keeps the later of the present next show time and now plus 30 seconds. 100
        // seconds ahead stays 100, while 10 ahead and 5 in the past both become 30.
        AdsTestWorld ads(TovaloWithCaps(R"("RewardedVideoInterstitialCap": 30)"));
        ads.Launch();
        Tovalo::Interstitial().SetNextShowTime(AdClock::Now() + std::chrono::seconds(ahead));
        ads.FillRewarded();
        Tovalo::RewardedVideo().Show(std::nullopt);
        ads.sdk.Displayed(FullScreenFormat::Rewarded, kRewardedUnit);
        ads.sdk.Hidden(FullScreenFormat::Rewarded, kRewardedUnit);
        ads.world.Step();
        EXPECT_DOUBLE_EQ(Tovalo::Interstitial().Cooldown(), expected);
    }
}

TEST(InterstitialAdTest, TheFacadeClosesWithTrueAndRefusesAShowWhileAnyFullScreenAdIsUp) {
    AdsTestWorld ads;
    ads.Launch();
    ads.FillInterstitial();
    ads.FillRewarded();
    AdEventRecorder counts(Tovalo::Interstitial());
    Tovalo::RewardedVideo().Show(std::nullopt);
    ads.sdk.Displayed(FullScreenFormat::Rewarded, kRewardedUnit);
    ads.world.Step();
    // An interstitial is loaded, so the refusal comes from the rewarded video on the screen and
    // not from a missing ad.
    Tovalo::Interstitial().Show(std::nullopt);
    EXPECT_EQ(counts.Count("FailedToShow"), 1);
    EXPECT_THAT(ads.Calls("show INTER"), IsEmpty());
    ads.sdk.Hidden(FullScreenFormat::Rewarded, kRewardedUnit);
    ads.world.Step();

    ShowAndClose(ads);
    EXPECT_EQ(counts.Count("Closed(true)"), 1);
    EXPECT_FALSE(Tovalo::Interstitial().IsShowing());
    // A second show while the first is up is refused by the facade.
    ads.FillInterstitial();
    Tovalo::Interstitial().Show(std::nullopt);
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    Tovalo::Interstitial().Show(std::nullopt);
    EXPECT_THAT(ads.Lines(), Contains("Interstitial is already showing"));
    // One call comes from ShowAndClose and one from the show above; the refused attempt adds none.
    EXPECT_EQ(ads.Calls("show INTER").size(), 2u);
}

TEST(InterstitialAdTest, AShowWithoutALoadedAdEndsInAShowFailureNotAStuckShowing) {
    AdsTestWorld ads;
    ads.Launch();
    AdEventRecorder counts(Tovalo::Interstitial());
    Tovalo::Interstitial().Show(std::nullopt);
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains("[UNITINTERAD] Show requested while no ad is loaded for inter-main"));
    // The test plays the display failure by hand. It has to bring the facade out of its showing
    // state, or later shows would be refused as already showing.
    ads.sdk.DisplayFailed(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    EXPECT_EQ(counts.Count("FailedToShow"), 1);
    EXPECT_FALSE(Tovalo::Interstitial().IsShowing());
}

}  // namespace
