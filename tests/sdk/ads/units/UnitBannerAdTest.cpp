#include "sdk/ads/units/UnitBannerAd.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/ads/BannerTestConfigs.h"
#include "sdk/ads/units/UnitBannerRegistry.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

UnitBannerAd& MainBanner() { return ApplovinMediationService::Instance().BusinessBanner()->DefaultBanner(); }

/// The events one banner object raised, in order.
struct ViewEvents {
    std::vector<std::string> events;
    explicit ViewEvents(IAdPartialScreen& ad) {
        auto note = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        const auto key = engine::DelegateKey::Named(this);
        ad.Loaded.Add(key, note("Loaded"));
        ad.LoadedStatusChanged.Add(key, note("LoadedStatusChanged"));
        ad.FailedToLoad.Add(key, note("FailedToLoad"));
        ad.Shown.Add(key, note("Shown"));
        ad.Hidden.Add(key, note("Hidden"));
        ad.Destroyed.Add(key, note("Destroyed"));
        ad.Clicked.Add(key, note("Clicked"));
        ad.AdDataObtained.Add(key, [this](AdData) { events.push_back("AdDataObtained"); });
        ad.ErrorDataObtained.Add(key, [this](AdData, AdErrorData e) { events.push_back("Error " + e->Reason); });
        ad.RevenueDataObtained.Add(key, [this](AdData, AdRevenueData r) {
            events.push_back(fmt::format("Revenue {}", r->Revenue()));
        });
    }
};

}  // namespace

TEST(UnitBannerAdTest, ALoadCreatesTheDockedBannerWithItsColourAndCustomData) {
    AdsTestWorld ads(kQuietBannerTovaloConfig, BannerServiceConfig(R"("AdaptiveBanner": false,
        "BannerBackgroundColor": {"r": 0, "g": 0.5, "b": 1, "a": 1})"));
    ads.Launch();
    ViewEvents heard(MainBanner());
    EXPECT_TRUE(MainBanner().IsDestroyed());
    MainBanner().Load();
    EXPECT_THAT(ads.Calls("create BANNER"), ElementsAre("create BANNER banner-main at 7"));
    EXPECT_THAT(ads.Calls("extra"), ElementsAre("extra BANNER banner-main adaptive_banner=false"));
    EXPECT_THAT(ads.Calls("background"), ElementsAre("background BANNER banner-main 0 0.5 1"));
    EXPECT_THAT(ads.sdk.customData.back(), HasSubstr("\"app_version\""));
    EXPECT_TRUE(MainBanner().IsLoading());
    EXPECT_FALSE(MainBanner().IsDestroyed());
    EXPECT_EQ(MainBanner().Records().Data()->Format, "BANNER");
    EXPECT_EQ(MainBanner().Records().Data()->MediationSource, "AppLovin");
    EXPECT_THAT(heard.events, ElementsAre("LoadedStatusChanged"));
    // Loading or loaded, a second request creates nothing.
    MainBanner().Load();
    EXPECT_EQ(ads.Calls("create BANNER").size(), 1u);
}

TEST(UnitBannerAdTest, WithAnOffsetTheBannerIsPlacedAtAPointAsWideAsTheScreen) {
    AdsTestWorld ads(kQuietBannerTovaloConfig, BannerServiceConfig(R"("androidBannerVerticalOffset": 120)"));
    ads.sdk.screenDensity = 2;
    ads.sdk.adaptiveBannerHeight = 60;
    ads.Launch();
    MainBanner().Load();
    // The headless screen is 1080 x 1920 pixels.
    EXPECT_THAT(ads.Calls("create BANNER"), ElementsAre("create BANNER banner-main at point 0 840"));
    EXPECT_THAT(ads.Calls("width"), ElementsAre("width BANNER banner-main 540"));
    EXPECT_THAT(ads.Calls("extra"), IsEmpty());
}

TEST(UnitBannerAdTest, AZeroDensityDocksTheBannerAndSaysWhy) {
    AdsTestWorld ads(kQuietBannerTovaloConfig, BannerServiceConfig(R"("androidBannerVerticalOffset": 120)"));
    ads.sdk.screenDensity = 0;
    ads.Launch();
    MainBanner().Load();
    EXPECT_THAT(ads.Calls("create BANNER"), ElementsAre("create BANNER banner-main at 7"));
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains(HasSubstr("[UNITBANNERAD] Screen density 0 is unusable")));
}

TEST(UnitBannerAdTest, FillsAndRefreshesRaiseTheirEventsAndRecordsOnTheMainThread) {
    AdsTestWorld ads(kQuietBannerTovaloConfig, BannerServiceConfig());
    ads.Launch();
    ViewEvents heard(MainBanner());
    MainBanner().Load();
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kBannerUnit, 0.003);
    ads.sdk.ViewLoaded(AdViewFormat::Banner, "banner-other", 0.9);
    EXPECT_TRUE(MainBanner().IsLoading());  // handled at the next frame
    ads.world.Step();
    EXPECT_TRUE(MainBanner().IsLoaded());
    EXPECT_DOUBLE_EQ(MainBanner().Records().Revenue(), 0.003);
    EXPECT_EQ(MainBanner().Records().Data()->Country, "DE");
    EXPECT_EQ(MainBanner().Records().Data()->CreativeId, "creative-1");
    EXPECT_EQ(MainBanner().Records().Data()->WaterfallLatency, 80);
    // A refresh is another fill: its revenue replaces the last one's.
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kBannerUnit, 0.004);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Banner, kBannerUnit, 0.004);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Banner, kBannerUnit, std::numeric_limits<double>::quiet_NaN());
    ads.sdk.ViewClicked(AdViewFormat::Banner, kBannerUnit);
    ads.world.Step();
    EXPECT_DOUBLE_EQ(MainBanner().Records().Revenue(), 0.004);
    EXPECT_THAT(heard.events,
                ElementsAre("LoadedStatusChanged", "Loaded", "LoadedStatusChanged", "AdDataObtained", "Loaded",
                            "LoadedStatusChanged", "AdDataObtained", "Revenue 0.004", "Clicked"));
    const auto lines = ads.Lines(ApplovinMediationService::kTag);
    EXPECT_THAT(lines, Contains("[UNITBANNERAD] OnBannerAdLoaded: banner-main"));
    EXPECT_THAT(lines, Contains(HasSubstr("is not a usable amount; the report is dropped")));
    EXPECT_THAT(lines, Contains("[UNITBANNERAD] OnBannerAdClicked: banner-main"));
}

TEST(UnitBannerAdTest, EveryPaymentGetsARecordOfItsOwn) {
    AdsTestWorld ads(kQuietBannerTovaloConfig, BannerServiceConfig());
    ads.Launch();
    std::vector<AdRevenueData> records;
    MainBanner().RevenueDataObtained.Add(engine::DelegateKey::Named(&records),
                                         [&](AdData, AdRevenueData r) { records.push_back(r); });
    MainBanner().Load();
    ads.sdk.ViewRevenuePaid(AdViewFormat::Banner, kBannerUnit, 0.001);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Banner, kBannerUnit, 0.002);
    ads.world.Step();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[0], records[1]);
    EXPECT_DOUBLE_EQ(records[0]->Revenue(), 0.001);
    EXPECT_DOUBLE_EQ(records[1]->Revenue(), 0.002);
}

TEST(UnitBannerAdTest, AFailedLoadRecordsTheErrorCode) {
    AdsTestWorld ads(kQuietBannerTovaloConfig, BannerServiceConfig());
    ads.Launch();
    ViewEvents heard(MainBanner());
    MainBanner().Load();
    ads.sdk.ViewLoadFailed(AdViewFormat::Banner, kBannerUnit, ErrorCode::NoFill);
    ads.world.Step();
    EXPECT_FALSE(MainBanner().IsLoading());
    EXPECT_EQ(MainBanner().Records().ErrorData()->OpType, AdOpError::Load);
    EXPECT_THAT(heard.events, ElementsAre("LoadedStatusChanged", "FailedToLoad", "Error 204"));
    // Not loading any more: the next request creates the banner again.
    MainBanner().Load();
    EXPECT_EQ(ads.Calls("create BANNER").size(), 2u);
}

TEST(UnitBannerAdTest, ShowHideAndDestroyAndALoadAfterDestroy) {
    AdsTestWorld ads(kQuietBannerTovaloConfig, BannerServiceConfig());
    ads.Launch();
    ViewEvents heard(MainBanner());
    MainBanner().Show(std::string("level_end"));  // before any load: the view shows when it fills
    MainBanner().Show(std::string(""));
    EXPECT_TRUE(MainBanner().IsShowing());
    MainBanner().Hide();
    MainBanner().Load();
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kBannerUnit);
    ads.world.Step();
    MainBanner().Destroy();
    EXPECT_TRUE(MainBanner().IsDestroyed());
    EXPECT_FALSE(MainBanner().IsLoaded());
    MainBanner().Load();
    EXPECT_THAT(ads.Calls("placement"), ElementsAre("placement BANNER banner-main level_end"));
    EXPECT_THAT(ads.Calls("show BANNER"), ElementsAre("show BANNER banner-main", "show BANNER banner-main"));
    EXPECT_THAT(ads.Calls("destroy"), ElementsAre("destroy BANNER banner-main"));
    EXPECT_EQ(ads.Calls("create BANNER").size(), 2u);
    EXPECT_THAT(heard.events, Contains("Destroyed"));
}

TEST(UnitBannerAdTest, ABlockedLoadIsCarriedOutOnceAtUnblock) {
    AdsTestWorld ads(kQuietBannerTovaloConfig, BannerServiceConfig());
    ads.Launch();
    MainBanner().BlockLoad();
    MainBanner().Load();
    MainBanner().Load();
    EXPECT_THAT(ads.Calls("create"), IsEmpty());
    MainBanner().UnblockLoad();
    EXPECT_EQ(ads.Calls("create BANNER").size(), 1u);
}

TEST(UnitBannerAdTest, AnEmptyIdLoadsNothingAndTheRegistrySharesUnitsByTrimmedId) {
    AdsTestWorld ads(kQuietBannerTovaloConfig, BannerServiceConfig());
    ads.Launch();
    UnitBannerRegistry registry(ads.sdk, ApplovinMediationService::Instance().Logger(),
                                ApplovinMediationService::Configuration());
    EXPECT_EQ(&registry.New(" banner-x\t"), &registry.New("banner-x"));
    UnitBannerAd& empty = registry.New("   ");
    EXPECT_FALSE(empty.Enabled());
    empty.Load();
    EXPECT_THAT(ads.Calls("create"), IsEmpty());
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag), Contains("[UNITBANNERAD] Banner ID is invalid ()"));
    EXPECT_EQ(registry.Size(), 2u);
}
