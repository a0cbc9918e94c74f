/*
 * Covers the banner and MREC facades, which share the same load, show, hide and destroy rules but
 * not their revenue thresholds. The tests launch the module with scripted view callbacks, step the
 * world to have them handled, and compare SDK calls, log lines and reported records. Automatic
 * loads and shows are off in the shared config, so what reaches the SDK is what a test asked for,
 * a retry, or the reload after coming back online. Some tests go past the facade to the MREC ad
 * object to check the record it hands out.
 */
#include "sdk/ads/module/BannerAd.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/ads/BannerTestConfigs.h"
#include "sdk/ads/module/MrecAd.h"
#include "sdk/ads/units/ApplovinMrecAd.h"
#include "sdk/analytics/RecordingAnalytics.h"

using namespace adstest;
using namespace analyticstest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

/// What the facades hand to the revenue reporting.
struct RecordingRevenueReporting final : IAdRevenueReporting {
    std::vector<std::string> sent;
    // Copies of the thresholds, one entry for each payment, so they can be compared after the
    // rules themselves are gone. Loads and errors add nothing here.
    std::vector<std::vector<int>> ecpmRules;
    void SendAdData(const AdData& ad) override { sent.push_back("ad " + ad->Format); }
    void SendAdErrorData(const AdData& ad, const AdErrorData& error) override {
        sent.push_back("error " + ad->Format + " " + error->Reason);
    }
    void ProcessRevenue(const AdData& ad, const AdRevenueData& revenue, const RevenueRules& rules) override {
        sent.push_back(fmt::format("revenue {} {}", ad->Format, revenue->Revenue()));
        ecpmRules.push_back(rules.ecpmThresholds);
    }
};

/// The MREC reaches no one by itself; the banner only when told to load.
constexpr const char* kFacadeTovaloConfig = R"({"AutoLoadBannerAfterInit": false, "AutoShowBannerAfterLoad": false,
    "AutoLoadInterstitialAfterInit": false, "AutoLoadRewardedVideoAfterInit": false,
    "AutoLoadInterstitialAfterClose": false, "AutoLoadRewardedVideoAfterClose": false,
    "BannerEcpmEventThresholds": [7], "MrecEcpmEventThresholds": [9]})";

// Loads the banner and has its fill handled. The revenue belongs to the ad record delivered with
// the fill; it is not a payment, which needs a separate ViewRevenuePaid().
void FillBanner(AdsTestWorld& ads, double revenue = 0.001) {
    Tovalo::Banner().Load();
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kBannerUnit, revenue);
    ads.world.Step();
}

}  // namespace

TEST(BannerAdTest, EachRefusedCallSaysWhy) {
    AdsTestWorld ads(kFacadeTovaloConfig, BannerServiceConfig());
    ads.Launch();
    FillBanner(ads);
    // The banner is loaded but was never shown, since auto show is off. So Load() and the first
    // Hide() are refused, the first Show() and Destroy() act without a refusal line, and their
    // repeats are refused.
    Tovalo::Banner().Load();
    Tovalo::Banner().Hide();
    Tovalo::Banner().Show(std::nullopt);
    Tovalo::Banner().Show(std::nullopt);
    Tovalo::Banner().Destroy();
    Tovalo::Banner().Destroy();
    Tovalo::Mrec().Hide();
    Tovalo::Mrec().Destroy();  // never loaded: destroyed from the start
    std::vector<std::string> refusals;
    // Keeps only the facades' refusals and leaves out the rest of the log, so that ElementsAre can
    // check their exact order.
    std::ranges::copy_if(ads.Lines(), std::back_inserter(refusals),
                         [](const std::string& line) { return line.starts_with("Banner is") || line.starts_with("Mrec is"); });
    EXPECT_THAT(refusals, ElementsAre("Banner is already loaded", "Banner is already hidden",
                                    "Banner is already showing", "Banner is already destroyed", "Mrec is already hidden",
                                    "Mrec is already destroyed"));
    EXPECT_EQ(ads.Calls("create BANNER").size(), 1u);
    EXPECT_EQ(ads.Calls("destroy BANNER").size(), 1u);
}

TEST(BannerAdTest, WithoutUnitsBothFacadesAreDisabled) {
    // No service config is passed, and the default one has neither a banner nor an MREC unit.
    AdsTestWorld ads(kFacadeTovaloConfig);
    ads.Launch();
    EXPECT_FALSE(Tovalo::Banner().Enabled());
    EXPECT_FALSE(Tovalo::Mrec().Enabled());
    Tovalo::Banner().Load();
    Tovalo::Mrec().Show(std::nullopt);
    const auto lines = ads.Lines();
    EXPECT_THAT(lines, Contains("Banner is disabled"));
    EXPECT_THAT(lines, Contains("Mrec is disabled"));
    EXPECT_THAT(ads.Calls("create"), IsEmpty());
}

TEST(BannerAdTest, AutoShowAfterLoadDecidesWhetherTheFirstFillShowsTheBanner) {
    for (const bool autoShow : {true, false}) {
        SCOPED_TRACE(autoShow);
        std::string config = kFacadeTovaloConfig;
        // 32 is the length of the searched text: 25 characters for the quoted name, 2 for the
        // colon and space, 5 for false. If the text changes, the number has to change with it, or
        // the JSON is cut in the wrong place.
        config.replace(config.find("\"AutoShowBannerAfterLoad\": false"), 32,
                       fmt::format("\"AutoShowBannerAfterLoad\": {}", autoShow));
        AdsTestWorld ads(config, BannerServiceConfig());
        ads.Launch();
        FillBanner(ads);
        EXPECT_EQ(Tovalo::Banner().IsShowing(), autoShow);
        EXPECT_EQ(ads.Calls("show BANNER").size(), autoShow ? 1u : 0u);
        // A banner that shows itself after its load sets no placement; only a caller can name one.
        EXPECT_THAT(ads.Calls("placement"), IsEmpty());
    }
}

TEST(BannerAdTest, TheGameMayShowTheBannerBeforeItHasLoaded) {
    AdsTestWorld ads(kFacadeTovaloConfig, BannerServiceConfig());
    ads.Launch();
    // Nothing was loaded, and yet the show goes to the SDK at once and the facade reports the
    // banner as showing. Hide() must then reach the SDK as well.
    Tovalo::Banner().Show(std::string("gameplay"));
    EXPECT_TRUE(Tovalo::Banner().IsShowing());
    EXPECT_THAT(ads.Calls("show BANNER"), ElementsAre("show BANNER banner-main"));
    Tovalo::Banner().Hide();
    EXPECT_THAT(ads.Calls("hide BANNER"), ElementsAre("hide BANNER banner-main"));
}

TEST(BannerAdTest, FailedLoadsRetryWithBackOffWhileOnlineOnly) {
    AdsTestWorld ads(kFacadeTovaloConfig, BannerServiceConfig());
    ads.Launch();
    Tovalo::Banner().Load();
    ads.sdk.ViewLoadFailed(AdViewFormat::Banner, kBannerUnit);
    ads.world.Step();
    EXPECT_EQ(Tovalo::Banner().RetryAttempt(), 1);
    EXPECT_THAT(ads.Lines(), Contains("Retrying to load BannerAd in 2 seconds"));
    // The first back-off is 2 seconds: at 1.9 only the first create exists, and at 2.1 the retry
    // has created the view again.
    ads.world.Advance(1.9);
    EXPECT_EQ(ads.Calls("create BANNER").size(), 1u);
    ads.world.Advance(0.2);
    EXPECT_EQ(ads.Calls("create BANNER").size(), 2u);
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kBannerUnit);
    ads.world.Step();
    EXPECT_EQ(Tovalo::Banner().RetryAttempt(), 0);

    // The device goes offline before the failure is handled, so no retry is scheduled and the
    // attempt count stays at 0. Waiting 70 seconds rules out a late retry, as it exceeds the
    // longest back-off of 64.
    ads.SetOnline(false);
    Tovalo::Mrec().Load();
    ads.sdk.ViewLoadFailed(AdViewFormat::Mrec, kMrecUnit);
    ads.world.Step();
    ads.world.Advance(70);
    EXPECT_EQ(Tovalo::Mrec().RetryAttempt(), 0);
    EXPECT_EQ(ads.Calls("create MREC").size(), 1u);
}

TEST(BannerAdTest, RecordsGoToTheRevenueReportingWithEachFormatsRules) {
    AdsTestWorld ads(kFacadeTovaloConfig, BannerServiceConfig());
    RecordingRevenueReporting reporting;
    Tovalo::UseRevenueReporting(&reporting);
    ads.Launch();
    int adData = 0, revenues = 0;
    // The counter's address serves as the listener's key, which keeps the two subscriptions apart.
    Tovalo::Banner().AdDataObtained.Add(engine::DelegateKey::Named(&adData), [&](AdData) { ++adData; });
    Tovalo::Banner().RevenueDataObtained.Add(engine::DelegateKey::Named(&revenues), [&](AdData, AdRevenueData) { ++revenues; });
    FillBanner(ads);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Banner, kBannerUnit, 0.002);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Banner, kBannerUnit, 0.002);  // a refresh may pay the same
    Tovalo::Mrec().Load();
    ads.sdk.ViewLoadFailed(AdViewFormat::Mrec, kMrecUnit);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Mrec, kMrecUnit, 0.003);
    ads.world.Step();
    Tovalo::UseRevenueReporting(nullptr);
    // Events are reported in the order the SDK sent them. The MREC's payment is passed on even
    // though its load has just failed.
    EXPECT_THAT(reporting.sent, ElementsAre("ad BANNER", "revenue BANNER 0.002", "revenue BANNER 0.002",
                                            "error MREC 204", "revenue MREC 0.003"));
    // Thresholds are looked up by format: the two banner payments carry 7 and the MREC's carries
    // 9, as set in the shared config.
    EXPECT_THAT(reporting.ecpmRules, ElementsAre(ElementsAre(7), ElementsAre(7), ElementsAre(9)));
    EXPECT_EQ(adData, 0);  // the facade keeps the load record to the reporting
    EXPECT_EQ(revenues, 2);
}

TEST(BannerAdTest, TheMrecLoadsOnlyWhenAskedOrWhenTheDeviceIsBackOnline) {
    AdsTestWorld ads(kFacadeTovaloConfig, BannerServiceConfig());
    ads.Launch();
    // Gives any automatic load 30 seconds to appear before the test concludes that there is none.
    ads.world.Advance(30);
    EXPECT_THAT(ads.Calls("create MREC"), IsEmpty());
    // It is the change from offline to online that starts the load; the MREC was never asked for
    // by the game.
    ads.SetOnline(false);
    ads.SetOnline(true);
    ads.world.Step();
    EXPECT_THAT(ads.Calls("create MREC"), ElementsAre("create MREC mrec-main at 3"));
    EXPECT_THAT(ads.Calls("custom data MREC"), ElementsAre("custom data MREC mrec-main"));
    EXPECT_TRUE(Tovalo::Mrec().IsLoading());
    EXPECT_FALSE(Tovalo::Mrec().IsDestroyed());
}

TEST(BannerAdTest, TheMrecsPaymentFillsTheRecordListenersAlreadyHold) {
    AdsTestWorld ads(kFacadeTovaloConfig, BannerServiceConfig());
    ads.Launch();
    ApplovinMrecAd& mrec = *ApplovinMediationService::Instance().ApplovinMrec();
    std::vector<AdRevenueData> records;
    mrec.RevenueDataObtained.Add(engine::DelegateKey::Named(&records), [&](AdData, AdRevenueData r) { records.push_back(r); });
    mrec.Initialize();  // a second call adds no second subscription
    EXPECT_EQ(ads.sdk.AdViewSubscriptions(), 2u);  // the MREC's and the banner's
    Tovalo::Mrec().Load();
    // Taken before any payment exists. The check further down that the listener received this same
    // record shows that the payment fills it in place and does not replace it.
    const AdRevenueData held = mrec.Records().RevenueData();
    ads.sdk.ViewLoaded(AdViewFormat::Mrec, kMrecUnit);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Mrec, kMrecUnit, 0.004);
    ads.world.Step();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], held);
    EXPECT_DOUBLE_EQ(held->Revenue(), 0.004);
    EXPECT_EQ(mrec.Records().Data()->Format, "MREC");
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag), Contains("OnMrecAdRevenuePaid: mrec-main"));
}

TEST(BannerAdTest, MrecRefreshPaymentsAreDuplicatesOnlyWhenTheyRepeatTheSameRevenue) {
    // The MREC hands over one revenue record for all its payments, and the banner rewrites
    // its ad record at each refresh: the reporting must compare what each payment said.
    AdsTestWorld ads(kFacadeTovaloConfig, BannerServiceConfig());
    RecordingAnalytics analytics;
    ads.Launch();
    Tovalo::Mrec().Load();
    ads.sdk.ViewLoaded(AdViewFormat::Mrec, kMrecUnit);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Mrec, kMrecUnit, 0.004);
    ads.sdk.ViewLoaded(AdViewFormat::Mrec, kMrecUnit);  // the SDK's own refresh
    ads.sdk.ViewRevenuePaid(AdViewFormat::Mrec, kMrecUnit, 0.006);
    ads.world.Step();
    // Two payments of 0.004 and 0.006 are two impressions, though both arrive in the same revenue
    // record. Comparing the record with itself would make the second look like a repeat.
    EXPECT_EQ(analytics.firebase.Starting("impression").size(), 2u);
    EXPECT_THAT(analytics.firebase.Starting("custom ad_error_data"), IsEmpty());

    // Repeats the last MREC payment of 0.006 exactly, which makes it the one duplicate. The
    // banner's 0.002 and 0.003 differ and must not be flagged.
    ads.sdk.ViewRevenuePaid(AdViewFormat::Mrec, kMrecUnit, 0.006);
    FillBanner(ads, 0.002);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Banner, kBannerUnit, 0.002);
    // The refresh rewrites the banner's ad record before the next payment, so an earlier payment
    // must not be judged by what the record says now.
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kBannerUnit, 0.003);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Banner, kBannerUnit, 0.003);
    ads.world.Step();
    const auto errors = analytics.firebase.Starting("custom ad_error_data");
    ASSERT_EQ(errors.size(), 1u);  // only the MREC's exact repeat
    EXPECT_THAT(errors[0], testing::HasSubstr("RevenueDuplicate"));
    EXPECT_THAT(errors[0], testing::HasSubstr("mrec-main"));
}

TEST(BannerAdTest, AnMrecWithoutUnitIdRefusesToLoad) {
    AdsTestWorld ads(kFacadeTovaloConfig, BannerServiceConfig());
    ads.Launch();
    // Built by hand beside the module's own MREC, with an id of blanks only. A blank id counts as
    // none: the object is disabled, and Load() logs the reason and creates no view.
    ApplovinMrecAd mrec(ads.sdk, ApplovinMediationService::Instance().Logger(), "  ");
    EXPECT_FALSE(mrec.Enabled());
    mrec.Load();
    EXPECT_THAT(ads.Calls("create MREC"), IsEmpty());
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag), Contains("Mrec ID is invalid"));
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag), Not(Contains("OnMrecAdLoaded: ")));
}
