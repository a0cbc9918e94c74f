#include "sdk/ads/units/ApplovinAppOpenAd.h"

#include <cmath>
#include <limits>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr const char* kAppOpenUnit = "appopen-main";
constexpr const char* kAppOpenServiceConfig = R"({"_maxSdkKey": "key-1", "_androidAppOpenAdUnitID": " appopen-main "})";

/// The facade above reloads nothing by itself.
constexpr const char* kQuietAppOpenTovaloConfig = R"({"AutoLoadBannerAfterInit": false,
    "AutoLoadInterstitialAfterInit": false, "AutoLoadRewardedVideoAfterInit": false, "AutoLoadAppOpenAfterClose": false})";

ApplovinAppOpenAd& AppOpenObject() { return ApplovinMediationService::Instance().ApplovinAppOpen(); }

TEST(ApplovinAppOpenAdTest, ExistsFromTheServicesStartButListensAndLoadsOnlyOnceTheSdkHasStarted) {
    AdsTestWorld ads(kQuietAppOpenTovaloConfig, kAppOpenServiceConfig);
    ads.sdk.startAtInitialize = false;
    ads.Launch();
    ASSERT_NE(ApplovinMediationService::Instance().AppOpen(), nullptr);
    EXPECT_FALSE(AppOpenObject().Listening());
    EXPECT_FALSE(Tovalo::AppOpen().IsLoaded());
    EXPECT_FALSE(Tovalo::AppOpen().Enabled());  // the module waits for the service

    ads.sdk.Start();
    ads.world.Step();
    EXPECT_TRUE(AppOpenObject().Listening());
    EXPECT_TRUE(Tovalo::AppOpen().Enabled());
}

TEST(ApplovinAppOpenAdTest, EveryCallbackIsItsOwnWhateverUnitItNamesAndIsHandledOnTheMainThread) {
    AdsTestWorld ads(kQuietAppOpenTovaloConfig, kAppOpenServiceConfig);
    ads.Launch();
    AdEventRecorder heard(AppOpenObject());
    AppOpenObject().Load();
    EXPECT_THAT(ads.Calls("load"), ElementsAre("load APPOPEN appopen-main"));
    EXPECT_TRUE(AppOpenObject().IsLoading());
    ads.sdk.Loaded(FullScreenFormat::AppOpen, "appopen-renamed");
    EXPECT_TRUE(AppOpenObject().IsLoading()) << "nothing changes on the SDK's thread";
    ads.world.Step();
    ads.sdk.Displayed(FullScreenFormat::AppOpen, "appopen-renamed");
    ads.world.Step();
    EXPECT_TRUE(AppOpenObject().IsShowing());
    ads.sdk.RevenuePaid(FullScreenFormat::AppOpen, "appopen-renamed", 0.02);
    ads.sdk.Hidden(FullScreenFormat::AppOpen, "appopen-renamed");
    ads.world.Step();
    EXPECT_THAT(heard.events, ElementsAre("LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdDataObtained",
                                          "Shown", "Revenue 0.02", "Closed(true)"));
    for (auto id : heard.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(AppOpenObject().IsShowing());
    EXPECT_FALSE(AppOpenObject().IsLoading());
    const auto lines = ads.Lines(ApplovinMediationService::kTag);
    for (const char* line : {"OnAppOpenAdLoaded: appopen-renamed", "OnAppOpenAdDisplayed: appopen-renamed",
                             "OnAppOpenAdRevenuePaid: appopen-renamed", "OnAppOpenAdHidden: appopen-renamed"})
        EXPECT_THAT(lines, Contains(line));
    EXPECT_THAT(lines, Not(Contains(testing::HasSubstr("unknown ad unit"))));
}

TEST(ApplovinAppOpenAdTest, ALoadFillsTheRecordWithoutANetworkPlacement) {
    AdsTestWorld ads(kQuietAppOpenTovaloConfig, kAppOpenServiceConfig);
    ads.Launch();
    AppOpenObject().Load();
    const AdData requested = AppOpenObject().Records().Data();
    EXPECT_EQ(requested->Id, kAppOpenUnit);
    EXPECT_EQ(requested->Format, "APPOPEN");
    EXPECT_EQ(requested->MediationSource, "AppLovin");
    ads.sdk.Loaded(FullScreenFormat::AppOpen, kAppOpenUnit);
    ads.world.Step();
    const AdData& loaded = *&AppOpenObject().Records().Data();
    EXPECT_EQ(loaded, requested) << "the load's record is completed, not replaced";
    EXPECT_EQ(loaded->Source, "TestNetwork");
    EXPECT_EQ(loaded->Tag, "level");
    EXPECT_EQ(loaded->CreativeId, "creative-1");
    EXPECT_EQ(loaded->Country, "DE");
    EXPECT_EQ(loaded->WaterfallLatency, 120);
    EXPECT_EQ(loaded->NetworkPlacement, "");
    EXPECT_TRUE(AppOpenObject().IsLoaded());
}

TEST(ApplovinAppOpenAdTest, ALoadWhileLoadingOrLoadedSendsAndLogsNothing) {
    AdsTestWorld ads(kQuietAppOpenTovaloConfig, kAppOpenServiceConfig);
    ads.Launch();
    AppOpenObject().Load();
    const auto linesBefore = ads.Lines(ApplovinMediationService::kTag).size();
    AppOpenObject().Load();  // loading
    ads.sdk.Loaded(FullScreenFormat::AppOpen, kAppOpenUnit);
    ads.world.Step();
    const auto linesLoaded = ads.Lines(ApplovinMediationService::kTag).size();
    AppOpenObject().Load();  // loaded
    EXPECT_THAT(ads.Calls("load"), ElementsAre("load APPOPEN appopen-main"));
    EXPECT_EQ(ads.Lines(ApplovinMediationService::kTag).size(), linesLoaded);
    EXPECT_EQ(linesLoaded, linesBefore + 2) << "only the loaded callback's two lines";
}

TEST(ApplovinAppOpenAdTest, WithoutAUnitTheAdIsDisabledAndALoadIsRefused) {
    AdsTestWorld without(kQuietAppOpenTovaloConfig, R"({"_maxSdkKey": "key-1", "_androidAppOpenAdUnitID": "  "})");
    without.Launch();
    EXPECT_FALSE(AppOpenObject().Enabled());
    AppOpenObject().Load();
    EXPECT_THAT(without.Calls("load"), IsEmpty());
    EXPECT_THAT(without.Lines(ApplovinMediationService::kTag), Contains("App Open ID is invalid"));
}

TEST(ApplovinAppOpenAdTest, FailuresBecomeErrorRecordsAndAShowCarriesThePlacementAndTheCustomData) {
    AdsTestWorld ads(kQuietAppOpenTovaloConfig, kAppOpenServiceConfig);
    ads.Launch();
    AdEventRecorder heard(AppOpenObject());
    AppOpenObject().Load();
    ads.sdk.LoadFailed(FullScreenFormat::AppOpen, kAppOpenUnit, ErrorCode::NoFill);
    ads.world.Step();
    EXPECT_FALSE(AppOpenObject().IsLoading());
    AppOpenObject().Show("resume");
    AppOpenObject().Show(std::nullopt);
    ads.sdk.DisplayFailed(FullScreenFormat::AppOpen, kAppOpenUnit);
    ads.world.Step();
    EXPECT_THAT(heard.events, ElementsAre("LoadedStatusChanged", "FailedToLoad", "Error Load 204", "FailedToShow",
                                          "Error Display -4205"));
    EXPECT_THAT(ads.Calls("show"), ElementsAre("show APPOPEN appopen-main resume", "show APPOPEN appopen-main -"));
    ASSERT_EQ(ads.sdk.customData.size(), 2u);
    EXPECT_EQ(ads.sdk.customData[0], ShowCustomData::ToJson(AppOpenObject().Records().ExtraParameters()));
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                testing::IsSupersetOf({"OnAppOpenAdLoadFailed: appopen-main", "OnAppOpenAdFailedToDisplay: appopen-main"}));
}

TEST(ApplovinAppOpenAdTest, AnUnusableRevenueIsDroppedWithALineAndCountsNothing) {
    for (double revenue : {std::numeric_limits<double>::quiet_NaN(), -0.5, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(revenue);
        AdsTestWorld ads(kQuietAppOpenTovaloConfig, kAppOpenServiceConfig);
        ads.Launch();
        AdEventRecorder heard(AppOpenObject());
        ads.sdk.RevenuePaid(FullScreenFormat::AppOpen, kAppOpenUnit, revenue);
        ads.world.Step();
        EXPECT_THAT(heard.events, IsEmpty());
        EXPECT_EQ(AppOpenObject().Records().RevenueData()->Revenue(), 0);
        EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                    Contains(testing::HasSubstr("is not a usable amount; the report is dropped")));
    }
}

TEST(ApplovinAppOpenAdTest, ANewSdkDropsTheCallbacksOfTheOldOneAndItsLoad) {
    AdsTestWorld ads(kQuietAppOpenTovaloConfig, kAppOpenServiceConfig);
    ads.Launch();
    AdEventRecorder heard(AppOpenObject());
    AppOpenObject().Load();
    ads.sdk.Loaded(FullScreenFormat::AppOpen, kAppOpenUnit);  // posted, not yet handled
    ScriptedMediationSdk other;
    ApplovinMediationService::UseSdk(&other);
    ads.world.Step();
    EXPECT_THAT(heard.events, ElementsAre("LoadedStatusChanged"));
    EXPECT_FALSE(AppOpenObject().IsLoading());
    EXPECT_FALSE(AppOpenObject().Listening());
    EXPECT_EQ(ads.sdk.Subscriptions(), 0u);
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains("App open callback arrived after its SDK was left; dropped"));
    ApplovinMediationService::UseSdk(&ads.sdk);
}

}  // namespace
