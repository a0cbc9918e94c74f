// The revenue reporting against recording analytics services: what each load, error and
// impression revenue becomes, under TovaloConfig's switches and threshold lists.
#include "sdk/ads/module/TovaloUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "support/TempDir.h"

using namespace adstest;
using namespace analyticstest;
using BrenmoorGames::TovaloModule::AdClock;
using BrenmoorGames::TovaloModule::AdDTO;
using BrenmoorGames::TovaloModule::AdErrorDTO;
using BrenmoorGames::TovaloModule::AdOpError;
using BrenmoorGames::TovaloModule::AdRevenueDTO;
using BrenmoorGames::TovaloModule::RevenueRules;
using BrenmoorGames::TovaloModule::Tovalo;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds a new object on each call, so two reports made with it are equal in content but not the
// same ad object. The field values come back in the expected event texts below.
std::shared_ptr<AdDTO> RevenueTestAd(const std::string& unit = "inter-main", const std::string& source = "TestNetwork") {
    auto ad = std::make_shared<AdDTO>();
    ad->Id = unit;
    ad->Format = "INTER";
    ad->Tag = "level_end";
    ad->MediationSource = "AppLovin";
    ad->Source = source;
    ad->NetworkPlacement = "np-1";
    return ad;
}

// The amount is in dollars for one impression, so 0.6 stands for an eCPM of 600 dollars.
std::shared_ptr<AdRevenueDTO> RevenueOf(double dollars) {
    auto revenue = std::make_shared<AdRevenueDTO>();
    revenue->SetRevenue(dollars);
    return revenue;
}

/// The threshold lists of one format, owned here since RevenueRules only refers to them.
struct FormatLists {
    // The two lists use different units: eCPM thresholds are compared in dollars, lifetime
    // thresholds in cents. 0.6 dollars of revenue therefore reaches the eCPM threshold 500 and the
    // lifetime threshold 50.
    std::vector<int> ecpm{100, 500, 1000};
    std::vector<int> cumulative{50, 100, 200};
    std::vector<std::string> custom;
    // The result refers to the vectors above, so this object must outlive it. A test changes the
    // lists first and then reports.
    RevenueRules rules() const { return {ecpm, cumulative, custom}; }
};

class RevenueReportingTest : public ::testing::Test {
protected:
    // The constructor body runs after the members below are built, so Start can already use the
    // temporary folder and the log capture.
    explicit RevenueReportingTest(const std::string& tovaloConfig = "{}") { Start(tovaloConfig); }
    // The held clock is shared by the whole process. Releasing it here keeps a test that held it
    // from stopping time for the next one.
    ~RevenueReportingTest() override { AdClock::Release(); }

    /// A launch on the preferences file shared by every launch of the test.
    void Start(const std::string& tovaloConfig) {
        // The recorders go before the world they were made in, and the old world goes before a new
        // one opens the same file. What was saved to that file is there for the next launch.
        analytics.reset();
        world.reset();
        world.emplace(prefsDir.path() / "prefs.sqlite");
        world->WriteConfig("TovaloConfig", tovaloConfig);
        analytics.emplace();
    }
    // The default ad is made anew at each call, so repeated reports do not share an object.
    void Report(double dollars, const std::shared_ptr<AdDTO>& ad = RevenueTestAd()) {
        Tovalo::RevenueReporting()->ProcessRevenue(ad, RevenueOf(dollars), lists.rules());
    }
    RecordingAdjust& adjust() { return analytics->adjust; }
    RecordingFirebase& firebase() { return analytics->firebase; }
    // The capture outlives every Start, so after a loop over several launches this still holds the
    // lines of all of them.
    std::vector<std::string> Lines() const { return sdktest::Lines(capture, Tovalo::kTag); }

    testsupport::TempDir prefsDir;
    engine::PlatformLog::ScopedCapture capture;
    std::optional<sdktest::SdkTestWorld> world;
    std::optional<RecordingAnalytics> analytics;
    FormatLists lists;
};

TEST_F(RevenueReportingTest, EcpmEventsGoFromTheHighestReachedThresholdDownWhateverTheListOrder) {
    struct Case {
        const char* name;
        const char* config;
        std::vector<int> thresholds;
        double revenue;
        std::vector<std::string> adjustEvents;
    };
    const Case cases[] = {
        {"every reached one", R"({})", {1000, 100, 500}, 0.6,
         {"ecpm ecpmGreaterThan500 0.6 USD", "ecpm ecpmGreaterThan100 0.6 USD"}},
        {"only the highest", R"({"CumulativeEcpmEvents": false})", {100, 500, 1000}, 0.6,
         {"ecpm ecpmGreaterThan500 0.6 USD"}},
        {"1.2 dollars reaches none", R"({})", {100, 500, 1000}, 0.0012, {}},
        {"an empty list", R"({})", {}, 0.6, {}},
        {"at the implausible maximum", R"({"MaxEcpmThreshold": 600})", {100, 500}, 0.6, {}},
        {"a negative threshold is skipped", R"({})", {-5, 100}, 0.6, {"ecpm ecpmGreaterThan100 0.6 USD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.config);
        lists.ecpm = c.thresholds;
        // 0.6 dollars would also cross the lifetime threshold of 50 cents, whose event reaches
        // Adjust under the same "ecpm" prefix and would mix with the events compared here.
        lists.cumulative.clear();
        Report(c.revenue);
        EXPECT_EQ(adjust().Starting("ecpm"), c.adjustEvents);
        EXPECT_EQ(firebase().Names("custom ecpm"), adjust().Names("ecpm"));
    }
    // A value equal to the maximum is held back too: 600 against 600 sends nothing, even for the
    // thresholds 100 and 500.
    EXPECT_THAT(Lines(), Contains("ecpmInDollar (600) is higher than maxEcpmThreshold (600). Not sending this event."));
    EXPECT_THAT(Lines(), Contains("eCPM threshold -5 of INTER is negative. Skipping it."));
}

TEST_F(RevenueReportingTest, TheFirebaseEcpmEventCarriesTheRevenueAndTheEcpmInCentsAsText) {
    lists.ecpm = {500};
    // The value stays at 0.6 dollars, while the eCPM is given in cents: 0.6 times 1000 times 100
    // is 60000.
    Report(0.6);
    EXPECT_THAT(firebase().Starting("custom ecpm"),
                ElementsAre("custom ecpmGreaterThan500 {currency=USD, value=0.6, ecpm=60000, ecpm_cumulative=0.6}"));
}

TEST_F(RevenueReportingTest, EveryImpressionGoesToFirebaseAndToAdjustOnlyWhenSwitchedOn) {
    lists.ecpm.clear();
    Report(0.0012);
    EXPECT_THAT(firebase().Starting("impression"),
                ElementsAre("impression 0.0012 USD; TestNetwork; inter-main; INTER; AppLovin {ad_network_placement=np-1}"));
    EXPECT_THAT(adjust().Starting("revenue"), IsEmpty());  // off by default
    EXPECT_THAT(Lines(), Contains("Sending ad revenue events to Adjust is disabled."));

    // A new launch brings new recorders, so the Adjust list below holds this launch's revenue
    // alone.
    Start(R"({"SendAdRevenueEventsToAdjust": true})");
    Report(0.0012);
    EXPECT_THAT(adjust().Starting("revenue"), ElementsAre("revenue 0.0012 USD; TestNetwork; inter-main; level_end; AppLovin"));
}

TEST_F(RevenueReportingTest, EachSwitchedOffDestinationSaysSoAndTheOthersStillGetTheirEvents) {
    struct Case {
        const char* config;
        const char* line;
        // The prefix must be narrow enough to spare the neighbouring events. Adjust gets lifetime
        // events that begin with "ecpm cumulativeRevenue", so the first case looks for "ecpm
        // ecpmGreaterThan".
        const char* silentPrefix;  // of the calls that must not happen
        bool firebase;
    };
    const Case cases[] = {
        {R"({"SendEcpmEventsToAdjust": false})", "Sending ECPM events to Adjust is disabled.", "ecpm ecpmGreaterThan", false},
        {R"({"SendEcpmEventsToFirebase": false})", "Sending ECPM events to Firebase is disabled.", "custom ecpmGreaterThan", true},
        {R"({"SendAdRevenueEventsToFirebase": false})", "Sending ad revenue events to Firebase is disabled.", "impression", true},
        {R"({"SendCumulativeRevenueEventsToFirebase": false})", "Sending Cumulative Revenue Events to Firebase is disabled.",
         "custom cumulativeRevenue", true},
        {R"({"SendCumulativeRevenueEventsToAdjust": false})", "Sending Cumulative Revenue Events to Adjust is disabled.",
         "custom cumulativeRevenueCount", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        Start(c.config);
        Report(0.6);  // reaches every eCPM threshold below 1000 and the lifetime 50 cents
        EXPECT_THAT(Lines(), Contains(c.line));
        // The two recorders are different types, so one side is cast to their common base to give
        // the conditional a single reference type.
        const RecordedCalls& silent = c.firebase ? static_cast<RecordedCalls&>(firebase()) : adjust();
        const RecordedCalls& other = c.firebase ? static_cast<RecordedCalls&>(adjust()) : firebase();
        EXPECT_THAT(silent.Starting(c.silentPrefix), IsEmpty());
        EXPECT_THAT(other.lines, Not(IsEmpty()));
    }
}

TEST_F(RevenueReportingTest, AnEqualSecondReportOfAUnitAddsOneDuplicateErrorAndIsStillSent) {
    // With the clock held, the gap between the two reports is exactly the 2.5 seconds added below,
    // and the error's reason can be compared as text: the gap in seconds, a bar and the repeated
    // revenue.
    AdClock::HoldAt(AdClock::Time{} + std::chrono::hours(1000));
    lists.ecpm.clear();
    Report(0.0012);
    AdClock::Advance(std::chrono::milliseconds(2500));
    Report(0.0012);
    EXPECT_THAT(firebase().Starting("custom ad_error_data"),
                ElementsAre("custom ad_error_data {ad_platform=AppLovin, ad_source=TestNetwork, "
                            "ad_unit_name=inter-main, ad_format=INTER, ad_tag=level_end, "
                            "ad_error_type=RevenueDuplicate, ad_error_reason=2.5|0.0012}"));
    // The duplicate is reported, not dropped, so both impressions still arrive.
    EXPECT_EQ(firebase().Starting("impression").size(), 2u);
}

TEST_F(RevenueReportingTest, OnlyTheSameUnitNetworkFormatAndRevenueCountAsADuplicate) {
    struct Case {
        const char* name;
        std::shared_ptr<AdDTO> second;
        double secondRevenue;
        bool duplicate;
    };
    // The helper takes just the unit and the network, so the format is changed on a separate ad.
    auto otherFormat = RevenueTestAd();
    otherFormat->Format = "BANNER";
    const Case cases[] = {
        {"same", RevenueTestAd(), 0.01, true},
        {"other revenue", RevenueTestAd(), 0.02, false},
        {"other network", RevenueTestAd("inter-main", "OtherNetwork"), 0.01, false},
        {"other format", otherFormat, 0.01, false},
        {"other unit", RevenueTestAd("inter-fast"), 0.01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new launch also forgets the last report of each unit. Otherwise the first 0.01 here
        // could match one from the case before.
        Start("{}");
        Report(0.01);
        Report(c.secondRevenue, c.second);
        EXPECT_EQ(firebase().Starting("custom ad_error_data").size(), c.duplicate ? 1u : 0u);
    }
    // Each unit is compared with its own latest report.
    Start("{}");
    // The second report of a matches its own first one although b came between them, while b has
    // nothing to match. One error is the result.
    Report(0.01, RevenueTestAd("a"));
    Report(0.01, RevenueTestAd("b"));
    Report(0.01, RevenueTestAd("a"));
    EXPECT_EQ(firebase().Starting("custom ad_error_data").size(), 1u);
}

TEST_F(RevenueReportingTest, ALifetimeThresholdIsSentOnceByTheReportThatCrossesItAlsoAfterARestart) {
    lists.ecpm.clear();
    // Puts the sum 1 cent below the threshold. The next report takes it from 0.49 to 0.51 and
    // crosses 50 cents; the one after goes from 0.51 to 0.53 and crosses nothing.
    Tovalo::SetCumulativeRevenue(0.49);
    Report(0.02);
    EXPECT_THAT(firebase().Starting("custom cumulative"),
                ElementsAre("custom cumulativeRevenueGreaterThan50 {currency=USD, value=0.51}"));
    // Adjust gets two events for one crossing: one with the new sum and a count event without an
    // amount.
    EXPECT_THAT(adjust().lines, ElementsAre("ecpm cumulativeRevenueGreaterThan50 0.51 USD",
                                            "custom cumulativeRevenueCountGreaterThan50 {}"));
    Report(0.02);
    EXPECT_THAT(firebase().Starting("custom cumulative"), testing::SizeIs(1));

    Tovalo::Store().Save();  // the module saves at the global save
    Start("{}");
    Report(0.02);
    EXPECT_THAT(firebase().Starting("custom cumulative"), IsEmpty());
    EXPECT_THAT(adjust().lines, IsEmpty());
    // 0.49 and three reports of 0.02 make 0.55. The sum of binary fractions need not be exact, so
    // it is compared with a tolerance.
    EXPECT_NEAR(Tovalo::CumulativeRevenue(), 0.55, 1e-12);
}

TEST_F(RevenueReportingTest, AReportCarryingTheSumAcrossSeveralThresholdsSendsThemInListOrder) {
    lists.ecpm.clear();
    // 1.5 dollars is 150 cents, so one report crosses 100 and 50 but not 200. The events keep the
    // order of this list, unlike the eCPM events, which are sorted from high to low.
    lists.cumulative = {100, 200, 50};
    Report(1.5);
    EXPECT_THAT(firebase().Starting("custom cumulative"),
                ElementsAre("custom cumulativeRevenueGreaterThan100 {currency=USD, value=1.5}",
                            "custom cumulativeRevenueGreaterThan50 {currency=USD, value=1.5}"));
}

TEST_F(RevenueReportingTest, ARevenueThatIsNoAmountIsNeitherSentNorCounted) {
    for (const double bad : {std::nan(""), -0.01, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        Start("{}");
        // Leaves the sum 10 cents short of the threshold. If the bad revenue were added, NaN or
        // infinity would stay in the sum and the report of 0.2 could no longer bring it from 0.4
        // to 0.6.
        Tovalo::SetCumulativeRevenue(0.4);
        Report(bad);
        EXPECT_THAT(firebase().lines, IsEmpty());
        EXPECT_THAT(adjust().lines, IsEmpty());
        EXPECT_DOUBLE_EQ(Tovalo::CumulativeRevenue(), 0.4);
        Report(0.2);  // the next good report still counts and crosses 50 cents
        EXPECT_THAT(firebase().Starting("custom cumulativeRevenueGreaterThan50"), testing::SizeIs(1));
    }
    EXPECT_THAT(Lines(), Contains("Revenue -0.01 of inter-main (INTER, TestNetwork) is not a valid amount. It is neither "
                                  "sent nor counted."));
}

TEST_F(RevenueReportingTest, AnUnreadableStoreIsToldAndTheLifetimeRevenueCountsOnFromZero) {
    // Must be written before the first report, while the module has not yet read its store in this
    // launch.
    world->prefs().SetString(Tovalo::kStoreId, "not a store");
    lists.ecpm.clear();
    Report(0.6);
    EXPECT_THAT(Lines(), Contains(testing::HasSubstr("The store \"Tovalo\" could not be read")));
    // The sum starts at 0, so the report alone makes 60 cents and crosses the threshold of 50.
    EXPECT_DOUBLE_EQ(Tovalo::CumulativeRevenue(), 0.6);
    EXPECT_THAT(firebase().Starting("custom cumulativeRevenueGreaterThan50"), testing::SizeIs(1));

    // A sum no revenues could make (edited by hand) counts from 0 as well.
    Tovalo::SetCumulativeRevenue(std::nan(""));
    Report(0.1);
    // Adding to NaN would give NaN for good, so the total starts over and holds just the latest
    // report.
    EXPECT_DOUBLE_EQ(Tovalo::CumulativeRevenue(), 0.1);
    EXPECT_THAT(Lines(), Contains("The lifetime ad revenue in the store reads nan, which no sum of revenues gives. "
                                  "Counting again from 0."));
}

TEST_F(RevenueReportingTest, CustomRevenueEventsAreSentOncePerNameInListOrderAndAfterTheOthers) {
    // With both threshold lists cleared, the impression and the custom events are all that is left
    // to compare.
    lists.ecpm.clear();
    lists.cumulative.clear();
    lists.custom = {"ad_revenue_total", "ad_revenue_inter"};
    Report(0.01);
    // The parameters in the order the custom events' dashboards list them.
    const std::string parameters = "{ad_platform=AppLovin, ad_source=TestNetwork, ad_unit_name=inter-main, "
                                   "ad_format=INTER, value=0.01, currency=USD, ad_tag=level_end, "
                                   "ad_network_placement=np-1}";
    // The whole list is compared, which fixes the order as well: the impression first, then each
    // custom event once, as the list names them.
    EXPECT_THAT(firebase().lines, ElementsAre(testing::StartsWith("impression"), "custom ad_revenue_total " + parameters,
                                              "custom ad_revenue_inter " + parameters));
}

TEST_F(RevenueReportingTest, ALoadAndAnErrorBecomeFirebaseEventsNamedAfterTheFormat) {
    auto ad = RevenueTestAd();
    ad->StartLoadingTime = AdDTO::Time{} + std::chrono::seconds(100);
    // The duration in the event is the end minus the start in seconds: 101.5 - 100 gives 1.5.
    ad->EndLoadingTime = ad->StartLoadingTime + std::chrono::milliseconds(1500);
    ad->WaterfallLatency = 120;
    Tovalo::RevenueReporting()->SendAdData(ad);
    auto error = std::make_shared<AdErrorDTO>();
    error->OpType = AdOpError::Load;
    error->Reason = "204";
    Tovalo::RevenueReporting()->SendAdErrorData(ad, error);
    // The load event takes its name from the format, INTER becoming inter_loaded. The error event
    // has one name for every format and carries the format as a parameter.
    EXPECT_THAT(firebase().lines,
                ElementsAre("custom inter_loaded {ad_platform=AppLovin, ad_source=TestNetwork, ad_unit_name=inter-main, "
                            "ad_format=INTER, ad_tag=level_end, ad_loading_duration=1.5, ad_waterfall_latency=120}",
                            "custom ad_error_data {ad_platform=AppLovin, ad_source=TestNetwork, ad_unit_name=inter-main, "
                            "ad_format=INTER, ad_tag=level_end, ad_error_type=Load, ad_error_reason=204}"));
    EXPECT_THAT(adjust().lines, IsEmpty());
}

}  // namespace

namespace {

// The two formats have different custom event names, so a facade that used the other's list would
// show up in the names below. The eCPM lists are empty to keep such events out of the comparison.
TEST(TovaloRevenueReportingTest, EachFullScreenFacadeReportsThroughTheModuleWithItsFormatsLists) {
    AdsTestWorld ads(R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
        "AutoLoadRewardedVideoAfterInit": false, "InterstitialEcpmEventThresholds": [],
        "RewardedVideoEcpmEventThresholds": [], "CustomInterstitialRevenueEventsToFirebase": ["inter_total"],
        "CustomRewardedVideoRevenueEventsToFirebase": ["rewarded_total"]})");
    // Built before the launch, so that the load events are recorded too.
    RecordingAnalytics analytics;
    ads.Launch();
    ads.FillInterstitial();
    ads.FillRewarded();
    ads.sdk.RevenuePaid(BrenmoorGames::TovaloModule::FullScreenFormat::Interstitial, kInterUnit, 0.002);
    ads.sdk.RevenuePaid(BrenmoorGames::TovaloModule::FullScreenFormat::Rewarded, kRewardedUnit, 0.003);
    ads.world.Step();

    EXPECT_THAT(analytics.firebase.Names("custom "), ElementsAre("inter_loaded", "rewarded_loaded", "inter_total", "rewarded_total"));
    EXPECT_THAT(analytics.firebase.Starting("impression"), testing::SizeIs(2));
    // Both formats add to one lifetime sum: 0.002 and 0.003 dollars make 0.005, which is half a
    // cent and far below the first lifetime threshold.
    EXPECT_DOUBLE_EQ(Tovalo::CumulativeRevenue(), 0.005);
}

}  // namespace
