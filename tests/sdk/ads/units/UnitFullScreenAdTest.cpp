/*
 * Drives full-screen ad units through a scripted mediation SDK that raises its callbacks on a
 * thread of its own, and checks what the units report once the main thread has stepped. The first
 * tests launch the complete ads world and reach the interstitial through the mediation service;
 * the later ones build a unit directly on a scripted SDK, to control its id and its lifetime. A
 * callback only shows its effect after a Step, so an assertion placed before the Step sees the
 * state as it was.
 */
#include "sdk/ads/units/UnitFullScreenAd.h"

#include <cmath>
#include <limits>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/ads/units/UnitInterstitialAd.h"
#include "sdk/ads/units/UnitRewardedVideoAd.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Looks the unit up through the service on each call and dereferences it unchecked, so a test has
// to launch the ads world before using it.
UnitFullScreenAd& InterUnit() { return *ApplovinMediationService::Instance().BusinessInterstitial()->SingleUnit(); }

TEST(UnitFullScreenAdTest, CallbacksComeOffTheSdkThreadAndAreHandledOnTheMainThreadInArrivalOrder) {
    AdsTestWorld ads;
    ads.Launch();
    // The recorder is attached before Load because Load itself raises the first expected event.
    AdEventRecorder heard(InterUnit());
    InterUnit().Load();
    ads.sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit);
    EXPECT_NE(ads.sdk.lastCallbackThread, std::this_thread::get_id());
    // Nothing happens on the SDK's thread: the unit still loads until the main thread runs.
    EXPECT_TRUE(InterUnit().IsLoading());
    EXPECT_THAT(heard.events, ElementsAre("LoadedStatusChanged"));
    // These two queue up behind the Loaded callback with no Step in between, so one Step has to
    // replay all three in the order they were raised.
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kInterUnit);
    ads.sdk.Hidden(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    // The first entry comes from Load, the others from the single Step. The interstitial closes
    // with true although no reward was raised.
    EXPECT_THAT(heard.events, ElementsAre("LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdDataObtained",
                                          "Shown", "Closed(true)"));
    for (auto id : heard.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(InterUnit().IsLoading());
    EXPECT_FALSE(InterUnit().IsShowing());
}

TEST(UnitFullScreenAdTest, ALoadFillsTheRecordAndACallbackForAnotherUnitChangesNothing) {
    AdsTestWorld ads;
    ads.Launch();
    AdEventRecorder heard(InterUnit());
    InterUnit().Load();
    // A success and a failure are both sent for the foreign id, since either would end the loading
    // state if the unit did not compare ids.
    ads.sdk.Loaded(FullScreenFormat::Interstitial, "inter-other");
    ads.sdk.LoadFailed(FullScreenFormat::Interstitial, "inter-other");
    ads.world.Step();
    EXPECT_TRUE(InterUnit().IsLoading());
    EXPECT_THAT(heard.events, ElementsAre("LoadedStatusChanged"));
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains("Loaded callback for unknown ad unit \"inter-other\" dropped"));

    // The unit is still loading from the Load above, so this callback completes that request; its
    // last argument is the revenue the record must show.
    ads.sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit, 0.004);
    ads.world.Step();
    const AdDTO& data = *InterUnit().Records().Data();
    EXPECT_EQ(data.Id, kInterUnit);
    EXPECT_EQ(data.Format, "INTER");
    EXPECT_EQ(data.MediationSource, "AppLovin");
    EXPECT_EQ(data.Source, "TestNetwork");
    EXPECT_EQ(data.Country, "DE");
    EXPECT_EQ(data.CreativeId, "creative-1");
    EXPECT_EQ(data.NetworkPlacement, "np-inter-main");
    EXPECT_EQ(data.WaterfallLatency, 120);
    EXPECT_DOUBLE_EQ(InterUnit().Records().Revenue(), 0.004);
}

TEST(UnitFullScreenAdTest, ASecondLoadWhileLoadingSendsNothingAndBlockedLoadsCollapseIntoOne) {
    AdsTestWorld ads;
    ads.Launch();
    InterUnit().Load();
    InterUnit().Load();
    EXPECT_EQ(ads.Calls("load").size(), 1u);
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains("[UNITINTERAD] IsLoading: true, IsLoaded: false inter-main"));
    // The failure ends the pending load. Otherwise the requests below would be stopped by the
    // loading state and not by the block.
    ads.sdk.LoadFailed(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();

    InterUnit().BlockLoad();
    // Three blocked requests leave the count at 1; the first unblock sends a single load, making
    // 2, and the second unblock adds none.
    for (int i = 0; i < 3; ++i) InterUnit().Load();
    EXPECT_EQ(ads.Calls("load").size(), 1u);
    InterUnit().UnblockLoad();
    EXPECT_EQ(ads.Calls("load").size(), 2u);
    InterUnit().UnblockLoad();
    EXPECT_EQ(ads.Calls("load").size(), 2u);
}

TEST(UnitFullScreenAdTest, ARevenueReportUpdatesTheRecordListenersHoldAndBrokenAmountsAreDropped) {
    AdsTestWorld ads;
    ads.Launch();
    AdRevenueData held;
    // The listener keeps the revenue handle it was given, and the address of that variable serves
    // as its subscription key.
    InterUnit().RevenueDataObtained.Add(engine::DelegateKey::Named(&held),
                                        [&held](AdData, AdRevenueData revenue) { held = revenue; });
    InterUnit().Load();
    ads.sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit);
    ads.sdk.RevenuePaid(FullScreenFormat::Interstitial, kInterUnit, 0.002);
    ads.world.Step();
    ASSERT_TRUE(held);
    // A payment of 0.002 for one impression is 0.002 * 1000 = 2 dollars per thousand, which Ecpm
    // gives in cents as 200.
    EXPECT_DOUBLE_EQ(held->Ecpm(), 200);
    EXPECT_DOUBLE_EQ(held->EcpmInDollar(), 2);
    // A second handle to the same record: when it later reads 0.003 without being reassigned, the
    // record was updated in place and not replaced.
    const AdRevenueData first = held;
    // NaN, a negative and an infinite amount must each leave the 0.002 reported before them
    // untouched.
    for (double broken : {std::nan(""), -0.5, std::numeric_limits<double>::infinity()}) {
        ads.sdk.RevenuePaid(FullScreenFormat::Interstitial, kInterUnit, broken);
        ads.world.Step();
        EXPECT_DOUBLE_EQ(first->Revenue(), 0.002) << broken;
    }
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains("[UNITINTERAD] Revenue -0.5 of inter-main is not a usable amount; the report is dropped"));
    ads.sdk.RevenuePaid(FullScreenFormat::Interstitial, kInterUnit, 0.003);
    ads.world.Step();
    EXPECT_EQ(held, first);
    EXPECT_DOUBLE_EQ(first->Revenue(), 0.003);
}

TEST(UnitFullScreenAdTest, TheUnitIdReachesTheSdkTrimmedAndAnEmptyOneNeverLoads) {
    // Each pair holds the configured id and the one SDK call expected from it; an empty second
    // string means that no call may be made.
    const std::pair<const char*, const char*> cases[] = {{"  inter-main \t", "load INTER inter-main"}, {"   ", ""}};
    for (const auto& [configured, expected] : cases) {
        SCOPED_TRACE(configured);
        // Declared before the unit, so it is destroyed after the unit that refers to it. SDK,
        // world and log capture are new in each case, so nothing carries over from the case
        // before.
        ScriptedMediationSdk sdk;
        sdktest::SdkTestWorld world;
        engine::PlatformLog::ScopedCapture capture;
        UnitInterstitialAd unit(sdk, Tovalo::Instance().Logger(), configured);
        unit.Load();
        EXPECT_EQ(unit.Enabled(), *expected != '\0');
        if (*expected) {
            EXPECT_THAT(sdk.calls, ElementsAre(expected));
        } else {
            EXPECT_THAT(sdk.calls, IsEmpty());
            EXPECT_TRUE(capture.Contains("[UNITINTERAD] Interstitial ID is invalid"));
        }
    }
}

TEST(UnitFullScreenAdTest, ARewardedUnitClosesWithTheRewardOfThisShowOnly) {
    ScriptedMediationSdk sdk;
    sdktest::SdkTestWorld world;
    // Injected by hand because this test does not launch the ads world; the callbacks raised below
    // need it to reach the main thread.
    BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
    sdk.Start();
    UnitRewardedVideoAd unit(sdk, Tovalo::Instance().Logger(), kRewardedUnit);
    unit.Initialize();
    std::vector<bool> closed;
    unit.Closed.Add(engine::DelegateKey::Named(&closed), [&closed](bool r) { closed.push_back(r); });
    // The rewarded show comes first: a reward remembered beyond its own show would make the second
    // close report true as well.
    for (bool rewarded : {true, false}) {
        unit.Show(std::nullopt);
        if (rewarded) sdk.Rewarded(kRewardedUnit);
        sdk.Hidden(FullScreenFormat::Rewarded, kRewardedUnit);
        world.Step();
    }
    EXPECT_THAT(closed, ElementsAre(true, false));
    EXPECT_EQ(unit.ToString(), "UnitRewardedVideoAd");
}

TEST(UnitFullScreenAdTest, CallbacksPostedBeforeTheUnitWentAreDroppedAndNoneArriveAfter) {
    ScriptedMediationSdk sdk;
    sdktest::SdkTestWorld world;
    engine::PlatformLog::ScopedCapture capture;
    BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
    // Held by pointer so that the test can destroy the unit while one of its callbacks is still
    // waiting for the main thread.
    auto unit = std::make_unique<UnitInterstitialAd>(sdk, Tovalo::Instance().Logger(), kInterUnit);
    unit->Initialize();
    EXPECT_EQ(sdk.Subscriptions(), 1u);
    // Posted but not yet run. The unit is gone by the time the Step below executes it, and that
    // run must end in the log line, not in a call on the unit.
    sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit);
    unit.reset();
    EXPECT_EQ(sdk.Subscriptions(), 0u);
    // With the subscription gone this callback has no receiver, so the Step only has the earlier
    // one to deal with.
    sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit);
    world.Step();
    EXPECT_TRUE(capture.Contains("Callback for ad unit inter-main arrived after tear-down; dropped"));
}

}  // namespace
