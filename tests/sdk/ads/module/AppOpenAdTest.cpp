/*
 * Exercises the app-open facade from launch to close: the show cap, reloads, retries, refusals and
 * the hand-over to revenue reporting. A run launches the module with an app-open unit, scripts the
 * SDK's answers and steps the world so that they are handled. Results are read from the SDK's
 * recorded calls, the facade's events and the log. Tests that check cap times hold the ad clock
 * first, so that cooldowns and logged times are exact.
 */
#include "sdk/ads/module/AppOpenAd.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/core/runtime/GlobalEventsManager.h"

using namespace adstest;
using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr const char* kFacadeAppOpenUnit = "appopen-main";
constexpr const char* kFacadeAppOpenLoad = "load APPOPEN appopen-main";
constexpr const char* kFacadeAppOpenServiceConfig = R"({"_maxSdkKey": "key-1", "_androidAppOpenAdUnitID": "appopen-main"})";

// Splices settings into the JSON object as bare members. It must not be empty or carry its own
// braces, because a comma stands before it and the closing brace comes after it. The other
// formats' after-init loads are off, so they add no calls of their own.
std::string TovaloWithAppOpen(const std::string& settings) {
    return R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
        "AutoLoadRewardedVideoAfterInit": false, )" +
           settings + "}";
}

/// The module launched with an app-open unit.
struct AppOpenRun {
    explicit AppOpenRun(const std::string& settings) : ads(TovaloWithAppOpen(settings), kFacadeAppOpenServiceConfig) {
        ads.Launch();
    }
    // Loaded() only posts the fill; the facade counts the ad as loaded after the Step().
    void Fill() {
        Tovalo::AppOpen().Load();
        ads.sdk.Loaded(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
        ads.world.Step();
    }
    // Displayed and Hidden get a frame each, so the display is handled before the close, as with a
    // real ad.
    void ShowAndClose() {
        Tovalo::AppOpen().Show(std::nullopt);
        ads.sdk.Displayed(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
        ads.world.Step();
        ads.sdk.Hidden(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
        ads.world.Step();
    }
    AdsTestWorld ads;
};

TEST(AppOpenAdTest, ACloseArmsTheCapYetAShowDuringItStillShowsALoadedAd) {
    // The clock is held before the launch, at 12:00:00 judging by the expected line: a cap of 300
    // seconds puts the next show time at 12:05:00.
    HeldAdClock clock;
    AppOpenRun run(R"("AppOpenShowCap": 300, "AutoLoadAppOpenAfterClose": true)");
    AdEventRecorder counts(Tovalo::AppOpen());
    run.Fill();
    EXPECT_FALSE(Tovalo::AppOpen().IsCapped());
    run.ShowAndClose();
    EXPECT_EQ(counts.Count("Closed(true)"), 1);
    EXPECT_TRUE(Tovalo::AppOpen().IsCapped());
    EXPECT_DOUBLE_EQ(Tovalo::AppOpen().Cooldown(), 300);
    EXPECT_THAT(run.ads.Lines(), Contains("AppOpenAdNextShowTime is 03/01/2026 12:05:00"));
    EXPECT_THAT(run.ads.Lines(), Contains("AutoLoadAppOpenAfterClose is enabled. Loading open ads automatically."));
    // The first of the two loads is Fill()'s own, the second is the reload that the close starts.
    EXPECT_EQ(run.ads.Calls(kFacadeAppOpenLoad).size(), 2u) << "reloaded after the close";

    run.ads.sdk.Loaded(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
    run.ads.world.Step();
    // Only 100 of the 300 seconds pass, so the cap is still armed when Show() is called. The
    // loaded ad is shown all the same and no Capped event is raised.
    AdClock::Advance(100s);
    Tovalo::AppOpen().Show("resume");
    // A show without a placement is recorded with "-" in its place.
    EXPECT_THAT(run.ads.Calls("show"), ElementsAre("show APPOPEN appopen-main -", "show APPOPEN appopen-main resume"));
    EXPECT_EQ(counts.Count("Capped"), 0);
}

TEST(AppOpenAdTest, WithoutReloadAfterCloseACloseLeavesTheNextShowTimeAndLoadsNothing) {
    HeldAdClock clock;
    AppOpenRun run(R"("AppOpenShowCap": 300, "AutoLoadAppOpenAfterClose": false)");
    run.Fill();
    const auto before = Tovalo::AppOpen().NextShowTime();
    // Time has to move here. On a held clock, a close that wrongly set the next show time to now
    // would otherwise go unnoticed.
    AdClock::Advance(5s);
    run.ShowAndClose();
    EXPECT_EQ(Tovalo::AppOpen().NextShowTime(), before);
    EXPECT_FALSE(Tovalo::AppOpen().IsCapped());
    // The single load is the one from Fill(): with the setting off, the close starts no other.
    EXPECT_EQ(run.ads.Calls(kFacadeAppOpenLoad).size(), 1u);
}

TEST(AppOpenAdTest, AFailedShowDuringTheCapIsReportedAsCappedAndOutsideItReloads) {
    struct Case {
        int capSeconds;
        bool reloadAfterClose;
        int capped;
        // The cap wins over the reload: {300, true} gives one Capped event and no load. Without a
        // cap the reload setting decides, so {0, true} loads once and {0, false} does nothing
        // more.
        std::size_t loads;
    } cases[] = {{300, true, 1, 0}, {0, true, 0, 1}, {0, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cap " << c.capSeconds << ", reload " << c.reloadAfterClose);
        HeldAdClock clock;
        // fmt writes a bool as true or false, which is also valid JSON.
        AppOpenRun run(fmt::format(R"("AutoLoadAppOpenAfterClose": {})", c.reloadAfterClose));
        AdEventRecorder counts(Tovalo::AppOpen());
        // Arms the cap directly, without a first ad being shown and closed, so that any load
        // counted below can only come from the failed show.
        if (c.capSeconds > 0) Tovalo::AppOpen().SetNextShowTime(AdClock::Now() + std::chrono::seconds(c.capSeconds));
        Tovalo::AppOpen().Show(std::nullopt);  // nothing loaded: the network refuses it
        run.ads.sdk.DisplayFailed(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
        run.ads.world.Step();
        EXPECT_EQ(counts.Count("FailedToShow"), 1);
        EXPECT_EQ(counts.Count("Capped"), c.capped);
        EXPECT_EQ(run.ads.Calls(kFacadeAppOpenLoad).size(), c.loads);
        const auto lines = run.ads.Lines();
        // The wait is exactly 300 seconds because the clock does not move between arming the cap
        // and the failure.
        EXPECT_EQ(std::ranges::count(lines, "Can't show open ads. Wait 300 seconds..."), c.capped);
    }
}

TEST(AppOpenAdTest, AShowRefusedWhileAnotherFullScreenAdIsUpIsNeitherCappedNorReloaded) {
    HeldAdClock clock;
    AdsTestWorld ads(TovaloWithAppOpen(R"("AutoLoadAppOpenAfterClose": true)"),
                     R"({"_maxSdkKey": "key-1", "_androidAppOpenAdUnitID": "appopen-main",
                         "_androidInterstitialAdUnitID": "inter-main"})");
    ads.Launch();
    AdEventRecorder counts(Tovalo::AppOpen());
    Tovalo::AppOpen().SetNextShowTime(AdClock::Now() + std::chrono::seconds(300));  // capped: the old path said so
    // An app-open ad is loaded on purpose, so the refusal below cannot be put down to having
    // nothing to show.
    Tovalo::AppOpen().Load();
    ads.sdk.Loaded(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
    ads.FillInterstitial();
    Tovalo::Interstitial().Show(std::nullopt);
    // The interstitial counts as being on screen once this callback has been handled, so the
    // Step() must come before the app-open Show().
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();

    Tovalo::AppOpen().Show(std::nullopt);
    ads.world.Step();
    // The caller still gets its FailedToShow event although the SDK never sees the show. The cap
    // is armed too, but the refusal must not be passed off as a capped one.
    EXPECT_EQ(counts.Count("FailedToShow"), 1);
    EXPECT_EQ(counts.Count("Capped"), 0);
    EXPECT_THAT(ads.Calls("show APPOPEN"), IsEmpty());
    EXPECT_EQ(ads.Calls(kFacadeAppOpenLoad).size(), 1u) << "the loaded ad stays for the next show";
    const auto lines = ads.Lines();
    EXPECT_THAT(lines, Contains("App open is not shown: another full-screen ad is on screen"));
    EXPECT_THAT(lines, Not(Contains("Can't show open ads. Wait 300 seconds...")));
}

TEST(AppOpenAdTest, TheFirstSessionCapIsAppliedAtEachStartUntilAGlobalSave) {
    HeldAdClock clock;
    // The cap is set by the launch itself: the cooldown is 60 seconds before any ad has been
    // loaded or shown.
    AppOpenRun run(R"("FirstAppOpenShowCap": 60)");
    EXPECT_DOUBLE_EQ(Tovalo::AppOpen().Cooldown(), 60);
    EXPECT_THAT(run.ads.Lines(), Contains("AppOpenAdNextShowTime is 03/01/2026 12:01:00"));

    AdClock::Advance(20s);
    // 20 seconds into the cap a plain restart would leave 40. The expected 60 shows that the
    // launch sets the cap anew as long as the session counts as the first.
    run.ads.Restart();
    run.ads.Launch();
    EXPECT_DOUBLE_EQ(Tovalo::AppOpen().Cooldown(), 60) << "still the first session: applied again";

    // The global save ends the first session for later launches. After another 20 seconds and a
    // restart, the stored time is simply read back, which leaves 60 - 20 = 40.
    BrenmoorGames::Toolkin::GlobalEventsManager::Save.Raise();
    AdClock::Advance(20s);
    run.ads.Restart();
    run.ads.Launch();
    EXPECT_FALSE(Tovalo::FirstSession());
    EXPECT_DOUBLE_EQ(Tovalo::AppOpen().Cooldown(), 40) << "the stored time stays; no new cap";
}

TEST(AppOpenAdTest, WithoutAnAppOpenUnitEveryCallSaysTheFormatIsDisabled) {
    // The service config used here has no app-open unit, while the automatic load is switched on,
    // so that path has to report the disabled format as well.
    AdsTestWorld ads(TovaloWithAppOpen(R"("AutoLoadAppOpenAfterInit": true)"), kServiceConfig);
    ads.Launch();
    Tovalo::AppOpen().Load();
    Tovalo::AppOpen().Show(std::nullopt);
    std::vector<std::string> disabled;
    for (const auto& line : ads.Lines())
        if (line == "App open is disabled") disabled.push_back(line);
    EXPECT_EQ(disabled.size(), 4u) << "at initialization, the automatic load, Load and Show";
    EXPECT_THAT(ads.Calls("load APPOPEN"), IsEmpty());
    EXPECT_THAT(ads.Calls("show APPOPEN"), IsEmpty());
}

TEST(AppOpenAdTest, TheAutomaticLoadAfterInitRetriesWithBackOffAndTheFacadeRefusesRepeats) {
    // The launch inside the run already starts the load, which is why one call is recorded before
    // the test does anything.
    AppOpenRun run(R"("AutoLoadAppOpenAfterInit": true)");
    EXPECT_THAT(run.ads.Lines(), Contains("AutoLoadAppOpenAfterInit is enabled. Loading app open automatically."));
    EXPECT_THAT(run.ads.Calls("load APPOPEN"), ElementsAre(kFacadeAppOpenLoad));
    run.ads.sdk.LoadFailed(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
    run.ads.world.Step();
    EXPECT_THAT(run.ads.Lines(), Contains("Retrying to load AppOpenAd in 2 seconds"));
    // Just past the 2-second back-off, so the one retry has been sent and no second one is due.
    run.ads.world.Advance(2.1);
    EXPECT_EQ(run.ads.Calls(kFacadeAppOpenLoad).size(), 2u);
    run.ads.sdk.Loaded(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
    run.ads.world.Step();
    EXPECT_EQ(Tovalo::AppOpen().RetryAttempt(), 0);

    // From here on each call repeats a state already reached. Load() on a loaded ad and Show() on
    // a showing one must end in a log line, leaving the totals at two loads and one show.
    Tovalo::AppOpen().Load();
    EXPECT_THAT(run.ads.Lines(), Contains("App open is already loaded"));
    Tovalo::AppOpen().Show(std::nullopt);
    // The second Show() is refused only once the facade knows the ad is up, so the display is
    // handled first.
    run.ads.sdk.Displayed(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
    run.ads.world.Step();
    Tovalo::AppOpen().Show(std::nullopt);
    EXPECT_THAT(run.ads.Lines(), Contains("App open is already showing"));
    EXPECT_EQ(run.ads.Calls("show APPOPEN").size(), 1u);
    EXPECT_EQ(run.ads.Calls(kFacadeAppOpenLoad).size(), 2u);
}

/// Keeps what reaches the revenue reporting.
struct AppOpenReporting final : IAdRevenueReporting {
    std::vector<std::string> seen;
    // Keeps the address of the thresholds, not a copy, so the rules passed to ProcessRevenue must
    // still exist when the test reads them after the call.
    const std::vector<int>* ecpmThresholds = nullptr;
    void SendAdData(const AdData& ad) override { seen.push_back("ad " + ad->Format); }
    void SendAdErrorData(const AdData& ad, const AdErrorData& error) override {
        seen.push_back(fmt::format("error {} {}", ad->Format, error->Reason));
    }
    void ProcessRevenue(const AdData& ad, const AdRevenueData& revenue, const RevenueRules& rules) override {
        seen.push_back(fmt::format("revenue {} {}", ad->Format, revenue->Revenue()));
        ecpmThresholds = &rules.ecpmThresholds;
    }
};

TEST(AppOpenAdTest, LoadsErrorsAndRevenuesGoToTheRevenueReportingWithTheAppOpenRules) {
    AppOpenRun run(R"("AutoLoadAppOpenAfterClose": false, "AppOpenEcpmEventThresholds": [7, 70])");
    AppOpenReporting reporting;
    Tovalo::UseRevenueReporting(&reporting);
    AdEventRecorder counts(Tovalo::AppOpen());
    Tovalo::AppOpen().Load();
    run.ads.sdk.LoadFailed(FullScreenFormat::AppOpen, kFacadeAppOpenUnit);
    run.ads.world.Step();
    // Loads again by hand, without waiting for the retry that the failure scheduled. The failed
    // load must leave the facade free to accept this call.
    run.Fill();
    run.ads.sdk.RevenuePaid(FullScreenFormat::AppOpen, kFacadeAppOpenUnit, 0.03);
    run.ads.world.Step();
    // Unlinks the reporting before it goes out of scope: it was declared after the run and so is
    // destroyed before it.
    Tovalo::UseRevenueReporting(nullptr);
    EXPECT_THAT(reporting.seen, ElementsAre("error APPOPEN 204", "ad APPOPEN", "revenue APPOPEN 0.03"));
    ASSERT_NE(reporting.ecpmThresholds, nullptr);
    EXPECT_THAT(*reporting.ecpmThresholds, ElementsAre(7, 70));
    EXPECT_EQ(counts.Count("AdDataObtained"), 0) << "the app-open facade does not raise AdDataObtained";
}

}  // namespace
