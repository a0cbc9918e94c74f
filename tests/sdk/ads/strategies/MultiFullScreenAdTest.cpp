/*
 * Drives interstitial and rewarded ads, mostly with two units per format, through a scripted SDK
 * and checks which unit loads, which is shown and what reaches the facade. The fast unit loads
 * alone at launch; its answer or a time-out releases the main one. A show goes to the loaded unit
 * with the best score, which is its revenue unless it has been kept for the whole force-switch
 * interval. Effects of SDK answers are checked only after a world step. Two clocks matter: the
 * world's clock runs the first-load time-out, AdClock the force-switch interval.
 */
#include "sdk/ads/strategies/MultiFullScreenAd.h"

#include <chrono>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/ads/strategies/MultiInterstitialAd.h"
#include "sdk/analytics/RecordingAnalytics.h"

using namespace adstest;
using namespace analyticstest;
using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Spelled out again inside TwoUnitConfig; if the two drift apart, UnitOf throws.
constexpr const char* kFastInter = "inter-fast";
constexpr const char* kFastRewarded = "rewarded-fast";

/// Both formats with a fast unit besides the main one.
std::string TwoUnitConfig(float firstTimeout = 10, float forceSwitch = 60) {
    // The numbered placeholders are each used twice, so both formats share one first time-out and
    // one force-switch interval. The doubled braces come out as the single braces of the JSON.
    return fmt::format(R"({{"_maxSdkKey": "key-1",
        "_androidInterstitialAdUnitID": "inter-main", "_androidFastInterstitialAdUnitId": "inter-fast",
        "_androidRewardedVideoAdUnitID": "rewarded-main", "_androidFastRewardedVideoAdUnitId": "rewarded-fast",
        "_androidFirstInterstitialTimeout": {0}, "_androidFirstRewardedVideoTimeout": {0},
        "_androidInterstitialForceSwitchInterval": {1}, "_androidRewardedVideoForceSwitchInterval": {1}}})",
                       firstTimeout, forceSwitch);
}

// Multi() is null when the selector has chosen the single unit, so call this only in a world
// configured with a separate fast interstitial unit.
MultiFullScreenAd& MultiInter() { return *ApplovinMediationService::Instance().BusinessInterstitial()->Multi(); }

// Throws on an unknown id instead of returning null, so a mistyped id ends the test with a clear
// message. The returned reference points to a unit held by the multi ad and must not be used after
// that ad is gone.
UnitFullScreenAd& UnitOf(MultiFullScreenAd& multi, const std::string& id) {
    for (const auto& unit : multi.AllUnits())
        if (unit->AdUnitId() == id) return *unit;
    throw std::runtime_error("no unit " + id);
}

/// Both interstitial units filled: the fast one first, which releases the main one.
void FillBothInterstitials(AdsTestWorld& ads, double fastRevenue, double mainRevenue) {
    // The order matters: the main unit is not asked for an ad until the fast one has answered, so
    // the first answer needs its own step before the main unit's fill.
    ads.sdk.Loaded(FullScreenFormat::Interstitial, kFastInter, fastRevenue);
    ads.world.Step();
    ads.sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit, mainRevenue);
    ads.world.Step();
}

/// Shows through the facade, closes the ad and refills the shown unit at `revenue`; returns
/// the unit the show went to.
std::string ShowCloseAndRefill(AdsTestWorld& ads, const std::map<std::string, double>& revenue) {
    // The count taken before the show tells a new show from earlier ones. If Show does not add
    // exactly one call, the function returns "no show" and scripts no answers for a unit that was
    // never shown.
    const std::size_t before = ads.Calls("show").size();
    Tovalo::Interstitial().Show("level_end");
    const auto shows = ads.Calls("show");
    if (shows.size() != before + 1) return "no show";
    // Cuts the unit id out of the call text. In "show INTER inter-fast level_end" the prefix is 11
    // characters long and the last space is at index 21, so 21 - 11 = 10 characters remain:
    // "inter-fast". This works only while the placement contains no space.
    const std::string unit = shows.back().substr(std::string("show INTER ").size(),
                                                 shows.back().rfind(' ') - std::string("show INTER ").size());
    ads.sdk.Displayed(FullScreenFormat::Interstitial, unit);
    ads.sdk.Hidden(FullScreenFormat::Interstitial, unit);
    ads.world.Step();
    // The close leaves the shown unit empty, so it is asked again here; the refill below then
    // gives both units an ad before the next round.
    MultiInter().Load();
    ads.sdk.Loaded(FullScreenFormat::Interstitial, unit, revenue.at(unit));
    ads.world.Step();
    return unit;
}

TEST(MultiFullScreenAdTest, TheFastUnitLoadsAloneAndItsAnswerReleasesTheOthers) {
    struct Case {
        const char* name;
        bool fills;
        std::vector<std::string> loads;  // after the answer
    };
    for (const Case& c : {Case{"filled", true, {"load INTER inter-fast", "load INTER inter-main"}},
                          // Load() tops up every unit, so the failed fast unit is asked again.
                          Case{"failed", false,
                               {"load INTER inter-fast", "load INTER inter-fast", "load INTER inter-main"}}}) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads(kQuietTovaloConfig, TwoUnitConfig());
        ads.Launch();
        // Launch alone causes this request; the test has not called Load yet.
        EXPECT_THAT(ads.Calls("load INTER"), ElementsAre("load INTER inter-fast"));
        EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                    Contains("[MULTIINTERAD] Load request to inter-fast as first ad!"));
        if (c.fills)
            ads.sdk.Loaded(FullScreenFormat::Interstitial, kFastInter);
        else
            ads.sdk.LoadFailed(FullScreenFormat::Interstitial, kFastInter);
        ads.world.Step();
        EXPECT_THAT(ads.Calls("load INTER"), ::testing::ElementsAreArray(c.loads));

        // The time-out listener is gone: it releases nothing a second time.
        ads.world.Advance(11);
        EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                    Not(Contains("[MULTIINTERAD] First interstitial timeout. Continue...")));
    }
}

TEST(MultiFullScreenAdTest, AFirstUnitThatNeverAnswersReleasesTheOthersAtItsTimeOutUnlessTheTimeOutIsOff) {
    struct Case {
        const char* name;
        FullScreenFormat format;
        float timeout;
        const char* mainLoad;
        const char* timeoutLine;
    };
    for (const Case& c : {
             Case{"interstitial", FullScreenFormat::Interstitial, 10, "load INTER inter-main",
                  "[MULTIINTERAD] First interstitial timeout. Continue..."},
             Case{"rewarded", FullScreenFormat::Rewarded, 10, "load REWARDED rewarded-main",
                  "[MULTIREWARDEDAD] First rewarded video timeout. Continue..."},
             Case{"interstitial, time-out off", FullScreenFormat::Interstitial, 0, nullptr, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        // The time-out applies to both formats, but only the calls of the format named in the case
        // are counted.
        AdsTestWorld ads(kQuietTovaloConfig, TwoUnitConfig(c.timeout));
        ads.world.world().clock.timeScale = 0;  // the time-out runs on real time
        ads.Launch();
        const std::string format = ScriptedMediationSdk::Name(c.format);
        // A lambda, so that each check reads the calls recorded up to that moment.
        const auto loads = [&] { return ads.Calls("load " + format); };
        ASSERT_EQ(loads().size(), 1u);
        // The advances bracket the ten seconds: 9.8 s is too early, 9.8 + 0.4 = 10.2 s is past it.
        ads.world.Advance(9.8);
        EXPECT_EQ(loads().size(), 1u);
        ads.world.Advance(0.4);
        // A null mainLoad marks the case with the time-out off. Its clock runs on to 70.2 s in
        // total and the fast unit's request must still be the only one.
        if (!c.mainLoad) {
            ads.world.Advance(60);
            EXPECT_EQ(loads().size(), 1u);
            continue;
        }
        ASSERT_EQ(loads().size(), 2u);
        EXPECT_EQ(loads().back(), c.mainLoad);
        EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag), Contains(c.timeoutLine));
    }
}

TEST(MultiFullScreenAdTest, TheShowGoesToTheUnitThatPromisedMoreAndTheOtherStaysLoaded) {
    struct Case {
        const char* name;
        double fast, main;
        const char* shown;
        const char* kept;
    };
    for (const Case& c : {Case{"fast pays more", 0.02, 0.01, kFastInter, kInterUnit},
                          Case{"main pays more", 0.01, 0.02, kInterUnit, kFastInter},
                          Case{"a tie goes to the fast unit", 0.015, 0.015, kFastInter, kInterUnit}}) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads(kQuietTovaloConfig, TwoUnitConfig());
        ads.Launch();
        FillBothInterstitials(ads, c.fast, c.main);
        // Both units must hold an ad before the show; otherwise the choice would follow from which
        // one is loaded and not from the revenue.
        ASSERT_TRUE(UnitOf(MultiInter(), kFastInter).IsLoaded());
        ASSERT_TRUE(UnitOf(MultiInter(), kInterUnit).IsLoaded());

        Tovalo::Interstitial().Show("level_end");
        EXPECT_THAT(ads.Calls("show"), ElementsAre(fmt::format("show INTER {} level_end", c.shown)));
        ads.sdk.Displayed(FullScreenFormat::Interstitial, c.shown);
        ads.world.Step();
        // Being displayed uses up the ad of the shown unit only. The facade therefore reports
        // loaded and showing at once: one unit is on screen while the other still holds its ad.
        EXPECT_FALSE(UnitOf(MultiInter(), c.shown).IsLoaded());
        EXPECT_TRUE(UnitOf(MultiInter(), c.kept).IsLoaded());
        EXPECT_TRUE(Tovalo::Interstitial().IsLoaded());
        EXPECT_TRUE(Tovalo::Interstitial().IsShowing());
        const auto lines = ads.Lines(ApplovinMediationService::kTag);
        EXPECT_THAT(lines, Contains(fmt::format("[MULTIINTERAD] Interstitial inter-main, ecpm: {}", c.main)));
        // No time has passed since the start, so there is no penalty and the score equals the
        // revenue; the same argument fills both places.
        EXPECT_THAT(lines, Contains(fmt::format("[MULTIINTERAD] inter-fast - rev: {0} - time passed: 0 - score: {0}",
                                                c.fast)));
        EXPECT_THAT(lines, Contains(fmt::format("[MULTIINTERAD] Current interstitial switched to \"{}\"", c.shown)));
    }
}

TEST(MultiFullScreenAdTest, AUnitStillReloadingIsPassedOverForOneThatHoldsAnAd) {
    AdsTestWorld ads(kQuietTovaloConfig, TwoUnitConfig());
    ads.Launch();
    FillBothInterstitials(ads, 0.02, 0.01);
    Tovalo::Interstitial().Show("level_end");
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kFastInter);
    ads.sdk.Hidden(FullScreenFormat::Interstitial, kFastInter);
    ads.world.Step();
    MultiInter().Load();
    ASSERT_TRUE(UnitOf(MultiInter(), kFastInter).IsLoading());
    // A unit keeps the revenue of its last ad while it reloads. By revenue alone the fast unit
    // would win again with 0.02 against 0.01, so the next show proves that holding an ad comes
    // before the score.
    EXPECT_DOUBLE_EQ(UnitOf(MultiInter(), kFastInter).Records().Revenue(), 0.02) << "the revenue of its last ad";

    Tovalo::Interstitial().Show("level_end");
    EXPECT_THAT(ads.Calls("show"), ElementsAre("show INTER inter-fast level_end", "show INTER inter-main level_end"));

    // With no unit holding an ad, the score alone decides (and the network refuses the show).
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    // Displaying the main ad has used it up, and the fast unit is still loading. The comparison
    // falls back to the remembered revenues, 0.02 against 0.01, and picks the fast unit.
    MultiInter().Show("level_end");
    EXPECT_EQ(ads.Calls("show").back(), "show INTER inter-fast level_end");
}

TEST(MultiFullScreenAdTest, AUnitKeptForTheForceSwitchIntervalIsPassedOverOnceEvenThoughItPaysMore) {
    struct Case {
        const char* name;
        float interval;
        std::vector<std::string> shown;  // at 0 s, 59 s, 60 s and again at 60 s
    };
    // With an interval of 60, the main unit wins at 0 s and 59 s with 0.02 against 0.01. At 60 s
    // its score drops below zero and the fast unit is shown; directly afterwards the main unit
    // wins again. An interval of 0 turns the penalty off, so the main unit wins all four shows.
    for (const Case& c : {Case{"60 s", 60, {kInterUnit, kInterUnit, kFastInter, kInterUnit}},
                          Case{"switched off", 0, {kInterUnit, kInterUnit, kInterUnit, kInterUnit}}}) {
        SCOPED_TRACE(c.name);
        // This clock moves only by the AdClock::Advance calls below, so 59 s + 1 s lands exactly
        // on the interval, the first moment at which the penalty applies.
        HeldAdClock clock(std::chrono::sys_days{std::chrono::year{2026} / 4 / 1} + 9h);
        AdsTestWorld ads(kQuietTovaloConfig, TwoUnitConfig(10, c.interval));
        ads.Launch();
        // Every refill pays the same as before, so a change of the shown unit can come only from
        // the time passed.
        const std::map<std::string, double> revenue{{kFastInter, 0.01}, {kInterUnit, 0.02}};
        FillBothInterstitials(ads, revenue.at(kFastInter), revenue.at(kInterUnit));
        std::vector<std::string> shown;
        shown.push_back(ShowCloseAndRefill(ads, revenue));
        AdClock::Advance(59s);
        shown.push_back(ShowCloseAndRefill(ads, revenue));
        AdClock::Advance(1s);
        shown.push_back(ShowCloseAndRefill(ads, revenue));
        // The penalty fell on the unit kept too long; the main unit wins again and starts over.
        shown.push_back(ShowCloseAndRefill(ads, revenue));
        EXPECT_EQ(shown, c.shown);
        if (c.interval > 0) {
            // The seconds passed are taken off the revenue: 0.02 - 60 = -59.98. Matching only the
            // start of the line leaves the last digits open to floating-point rounding.
            EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                        Contains(::testing::StartsWith("[MULTIINTERAD] inter-main - rev: 0.02 - time passed: 60 - "
                                                       "score: -59.9")));
        }
    }
}

TEST(MultiFullScreenAdTest, ACloseReloadsTheUsedUpUnitBeforeTheCloseIsPassedOn) {
    AdsTestWorld ads(R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
        "AutoLoadRewardedVideoAfterInit": false, "AutoLoadInterstitialAfterClose": true})",
                     TwoUnitConfig());
    ads.Launch();
    FillBothInterstitials(ads, 0.01, 0.02);
    std::vector<std::string> loadsAtClose;
    // The handler copies the load calls at the moment the close arrives. A reload sent after the
    // event would be missing from the copy, so the third entry proves the order.
    MultiInter().Closed.Add(engine::DelegateKey::Named(&loadsAtClose),
                            [&](bool) { loadsAtClose = ads.Calls("load INTER"); });
    Tovalo::Interstitial().Show(std::nullopt);
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kInterUnit);
    ads.sdk.Hidden(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    // The fast unit is still loaded and is not asked again.
    EXPECT_THAT(loadsAtClose, ElementsAre("load INTER inter-fast", "load INTER inter-main", "load INTER inter-main"));
    EXPECT_TRUE(UnitOf(MultiInter(), kFastInter).IsLoaded());
}

TEST(MultiFullScreenAdTest, LoadsAskedWhileBlockedAreCarriedOutOnceAtUnblock) {
    // A time-out of zero keeps the first-load time-out from releasing the main unit, so its load
    // can come only from the unblock.
    AdsTestWorld ads(kQuietTovaloConfig, TwoUnitConfig(0));
    ads.Launch();
    MultiFullScreenAd& multi = MultiInter();
    multi.BlockLoad();
    // Requests made while blocked are remembered as one, not counted: three calls here lead to a
    // single pass over the units.
    for (int i = 0; i < 3; ++i) multi.Load();
    EXPECT_THAT(ads.Calls("load INTER"), ElementsAre("load INTER inter-fast"));
    multi.UnblockLoad();
    // The fast unit is still loading from the start and skips the request.
    EXPECT_THAT(ads.Calls("load INTER"), ElementsAre("load INTER inter-fast", "load INTER inter-main"));
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains("[MULTIINTERAD] Load was requested while blocked, loading now..."));
    // The first unblock has used up the remembered request, so a second one finds nothing to do.
    multi.UnblockLoad();
    EXPECT_EQ(ads.Calls("load INTER").size(), 2u);
}

TEST(MultiFullScreenAdTest, TheRewardOfTheShownRewardedUnitReachesTheFacade) {
    AdsTestWorld ads(kQuietTovaloConfig, TwoUnitConfig());
    ads.Launch();
    ads.sdk.Loaded(FullScreenFormat::Rewarded, kFastRewarded, 0.01);
    ads.world.Step();
    // The main unit pays 0.03 against 0.01 and is therefore the one shown, so the reward has to
    // come from the unit that did not load first.
    ads.sdk.Loaded(FullScreenFormat::Rewarded, kRewardedUnit, 0.03);
    ads.world.Step();
    std::vector<bool> closed;
    int watched = 0;
    Tovalo::RewardedVideo().Closed.Add(engine::DelegateKey::Named(&closed), [&](bool r) { closed.push_back(r); });
    Tovalo::RewardedVideo().Show([&] { ++watched; }, nullptr, "hint");
    EXPECT_THAT(ads.Calls("show"), ElementsAre("show REWARDED rewarded-main hint"));
    ads.sdk.Displayed(FullScreenFormat::Rewarded, kRewardedUnit);
    // The reward is reported before the ad is hidden; the close then carries true, and the watched
    // callback runs once.
    ads.sdk.Rewarded(kRewardedUnit);
    ads.sdk.Hidden(FullScreenFormat::Rewarded, kRewardedUnit);
    ads.world.Step();
    EXPECT_THAT(closed, ElementsAre(true));
    EXPECT_EQ(watched, 1);
    const auto lines = ads.Lines(ApplovinMediationService::kTag);
    EXPECT_THAT(lines, Contains("[REWARDEDBUSINESS] Show request for ad UnitRewardedVideoAd"));
    EXPECT_THAT(lines, Contains("[MULTIREWARDEDAD] Current rewarded video switched to \"rewarded-main\""));
}

TEST(MultiFullScreenAdTest, TheSelectorTakesTheMultiUnitStrategyOnlyWhenAFastUnitIsConfigured) {
    struct Case {
        const char* name;
        const char* fastId;
        std::vector<std::string> units;  // empty: the single unit serves
        const char* line;
    };
    // Ids are trimmed before they are judged: two spaces count as no fast unit, and " inter-main "
    // counts as the main unit. Both leave the single unit in charge.
    for (const Case& c : {Case{"fast unit", "inter-fast", {"inter-fast", "inter-main"}, "[INTERBUSINESS] Select multi ad"},
                          Case{"blank", "  ", {}, "[INTERBUSINESS] Select default ad"},
                          Case{"same as main", " inter-main ", {}, "[INTERBUSINESS] Select default ad"}}) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads(kQuietTovaloConfig,
                         fmt::format(R"({{"_maxSdkKey": "key-1", "_androidInterstitialAdUnitID": "inter-main",
                             "_androidFastInterstitialAdUnitId": "{}"}})",
                                     c.fastId));
        ads.Launch();
        BusinessInterstitialAd& business = *ApplovinMediationService::Instance().BusinessInterstitial();
        EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag), Contains(c.line));
        // In each case exactly one of SingleUnit() and Multi() is set and the other is null, so
        // callers have to check before they dereference either.
        if (c.units.empty()) {
            ASSERT_NE(business.SingleUnit(), nullptr);
            EXPECT_EQ(business.SingleUnit()->AdUnitId(), kInterUnit);
            EXPECT_EQ(business.Multi(), nullptr);
            continue;
        }
        ASSERT_NE(business.Multi(), nullptr);
        std::vector<std::string> ids;
        for (const auto& unit : business.Multi()->AllUnits()) ids.push_back(unit->AdUnitId());
        // The fast unit comes first in the list.
        EXPECT_EQ(ids, c.units);
        EXPECT_EQ(business.SingleUnit(), nullptr);
    }
}

TEST(MultiFullScreenAdTest, AFastIdEqualToTheMainIdIsUsedOnceSoEveryCallbackArrivesOnce) {
    struct Case {
        FullScreenFormat format;
        const char* unit;
        IAdFullScreen& (*facade)();
        std::function<void()> show;
        const char* warning;
    };
    // The cases are built before any world exists, so they hold functions that look the facade up
    // when called, not references to it.
    const Case cases[] = {
        {FullScreenFormat::Interstitial, kInterUnit, [] () -> IAdFullScreen& { return Tovalo::Interstitial(); },
         [] { Tovalo::Interstitial().Show("level_end"); },
         "The fast ad unit id inter-main is the main one; the unit is used once"},
        {FullScreenFormat::Rewarded, kRewardedUnit, [] () -> IAdFullScreen& { return Tovalo::RewardedVideo(); },
         [] { Tovalo::RewardedVideo().Show(nullptr, nullptr, "hint"); },
         "The fast ad unit id rewarded-main is the main one; the unit is used once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // One fast id equals the main id exactly and the other differs by a leading space, so both
        // forms of the duplicate are covered.
        AdsTestWorld ads(kQuietTovaloConfig, R"({"_maxSdkKey": "key-1",
            "_androidInterstitialAdUnitID": "inter-main", "_androidFastInterstitialAdUnitId": "inter-main",
            "_androidRewardedVideoAdUnitID": "rewarded-main", "_androidFastRewardedVideoAdUnitId": " rewarded-main"})");
        RecordingAnalytics analytics;
        ads.Launch();
        int loaded = 0, shown = 0, closed = 0;
        const auto key = engine::DelegateKey::Named(&loaded);
        c.facade().Loaded.Add(key, [&] { ++loaded; });
        c.facade().Shown.Add(key, [&] { ++shown; });
        c.facade().Closed.Add(key, [&](bool) { ++closed; });
        c.facade().Load();
        ads.sdk.Loaded(c.format, c.unit);
        ads.world.Step();
        c.show();
        ads.sdk.Displayed(c.format, c.unit);
        // One payment is reported, so exactly one impression may reach the analytics; a unit
        // listened to twice would deliver two.
        ads.sdk.RevenuePaid(c.format, c.unit, 0.0125);
        ads.sdk.Hidden(c.format, c.unit);
        ads.world.Step();
        EXPECT_EQ(ads.Calls(fmt::format("load {} {}", ScriptedMediationSdk::Name(c.format), c.unit)).size(), 1u);
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(analytics.firebase.Starting("impression").size(), 1u);
        EXPECT_THAT(analytics.firebase.Starting("custom ad_error_data"), IsEmpty()) << "no revenue duplicate";
        EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag), Contains(c.warning));
        // The handlers capture this round's counters by reference and are removed before those go
        // out of scope. The one key, made from the address of loaded, serves all three events.
        c.facade().Loaded.Remove(key);
        c.facade().Shown.Remove(key);
        c.facade().Closed.Remove(key);
    }
}

TEST(MultiFullScreenAdTest, WithoutUnitsEveryPropertyIsFalseAndEveryOperationOnlyLogs) {
    AdsTestWorld ads;
    ApplovinMediationServiceConfig config;
    auto& log = ApplovinMediationService::Instance().Logger();
    // An empty unit list, built directly without a launch. It shares the service's logger, so its
    // lines can be read under the same tag.
    MultiInterstitialAd multi(ads.sdk, log, {}, config);
    multi.Initialize();
    multi.Load();
    multi.Show("level_end");
    // The four properties are joined by "or", so a single true one fails the check.
    EXPECT_FALSE(multi.Enabled() || multi.IsLoaded() || multi.IsLoading() || multi.IsShowing());
    EXPECT_THAT(ads.sdk.calls, IsEmpty());
    const auto lines = ads.Lines(ApplovinMediationService::kTag);
    EXPECT_THAT(lines, Contains("[MULTIINTERAD] No current Interstitial!"));
    EXPECT_THAT(lines, Contains("[MULTIINTERAD] Empty selection, skip"));
}

TEST(MultiFullScreenAdTest, AMultiUnitAdTornDownBeforeItsFirstTimeOutIsNotCalledBack) {
    AdsTestWorld ads(kQuietTovaloConfig, TwoUnitConfig(5));
    ads.world.world().clock.timeScale = 0;
    ads.Launch();
    // Taking the SDK away tears the multi ad down before its five seconds are over. Advancing by 6
    // s then passes the moment at which the time-out would have fired, and neither a log line nor
    // a load of the main unit may follow.
    ApplovinMediationService::UseSdk(nullptr);
    ads.world.Advance(6);
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Not(Contains("[MULTIINTERAD] First interstitial timeout. Continue...")));
    EXPECT_THAT(ads.Calls("load INTER"), ElementsAre("load INTER inter-fast"));
}

}  // namespace
