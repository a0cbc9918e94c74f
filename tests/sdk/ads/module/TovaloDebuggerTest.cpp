/*
 * Operates the ad module's debug page as a tester would, pressing its buttons and reading its
 * entries, while a scripted SDK supplies the loads, impressions and closes. A button press goes
 * through the facade to the SDK's recorded calls, and the facade's records come back as text in
 * the entries. The panel is one shared instance, so each test builds the page on a fresh launch
 * and clears it at the end.
 */
#include "sdk/ads/module/TovaloDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/ads/BannerTestConfigs.h"
#include "sdk/core/debugpanel/DebugPanel.h"

using namespace adstest;
using namespace std::chrono_literals;
using BrenmoorGames::Toolkin::DebugPanel;
using BrenmoorGames::Toolkin::DebugValue;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The ad module launched against the scripted SDK with its page built and expanded.
class AdPageWorld {
public:
    explicit AdPageWorld(const std::string& tovaloConfig = kQuietTovaloConfig,
                         const std::string& serviceConfig = kServiceConfig)
        : ads(tovaloConfig, serviceConfig) {
        Open();
    }
    // Runs before the ads member is destroyed, so the entries leave the shared panel while the
    // module they read from is still there, and the next test finds the panel empty.
    ~AdPageWorld() {
        panel().Clear();
        panel().SetInitialized(false);
    }

    /// A new launch on the same preferences, with the page built again.
    void Relaunch() {
        ads.Restart();
        Open();
    }

    static DebugPanel& panel() { return DebugPanel::Instance(); }
    // Reads the entry's present value on each call, so a test can read the same name before and
    // after an event.
    static DebugValue Read(const char* name) { return Entry(name)->Read(); }
    static void Press(const char* name) { ASSERT_TRUE(Entry(name)->Press()) << name; }
    static std::shared_ptr<BrenmoorGames::Toolkin::DebugOption> Entry(const char* name) {
        auto entry = panel().Find("Tovalo", name);
        EXPECT_TRUE(entry) << name;
        return entry ? entry : BrenmoorGames::Toolkin::DebugOption::Button(name, "Tovalo", 0, [] {});
    }

    AdsTestWorld ads;

private:
    // A function of its own because a fatal ASSERT cannot be used in a constructor. A failure here
    // leaves Open but not the test that called it.
    void Open() {
        panel().Clear();
        panel().SetInitialized(true);
        ads.Launch();
        // The page is set up a fixed delay after the launch; the extra 0.1 makes sure that moment
        // has passed.
        ads.world.Advance(BrenmoorGames::TovaloModule::TovaloDebugger::kSetUpDelay + 0.1);
        ASSERT_TRUE(Tovalo::ModuleDebugger().initialized());
        Tovalo::ModuleDebugger().ExpandOptions();
    }
};

TEST(TovaloDebuggerTest, TheShowButtonPassesTheTestTagAndThePageShowsTheInterstitialsLastRecords) {
    AdPageWorld page;
    auto& ads = page.ads;
    EXPECT_EQ(page.Read("ApplovinMediationService"), DebugValue{true}) << "the service's Ready flag, by its type name";
    EXPECT_EQ(page.Read("InterstitialSource"), DebugValue{std::string()}) << "nothing loaded yet";

    page.Press("InterstitialLoad");
    EXPECT_THAT(ads.Calls("load"), ElementsAre("load INTER inter-main"));
    ads.sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    EXPECT_EQ(page.Read("InterstitialIsLoaded"), DebugValue{true});
    // The source, id, creative and latency are known from the load on, while the revenue entry
    // stays blank until an impression is paid.
    EXPECT_EQ(page.Read("InterstitialSource"), DebugValue{std::string("TestNetwork")});
    EXPECT_EQ(page.Read("InterstitialId"), DebugValue{std::string(kInterUnit)});
    EXPECT_EQ(page.Read("InterstitialCreativeId"), DebugValue{std::string("creative-1")});
    EXPECT_EQ(page.Read("InterstitialWaterfallLatency"), DebugValue{std::string("120")});
    EXPECT_EQ(page.Read("InterstitialRevenue"), DebugValue{std::string()}) << "no impression yet";

    ASSERT_TRUE(page.Entry("TestTag")->Write(DebugValue{std::string("level_end")}));
    page.Press("InterstitialShow");
    EXPECT_THAT(ads.Calls("show"), ElementsAre("show INTER inter-main level_end"));
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kInterUnit);
    ads.sdk.RevenuePaid(FullScreenFormat::Interstitial, kInterUnit, 0.0125);
    ads.sdk.Hidden(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();
    EXPECT_EQ(page.Read("InterstitialRevenue"), DebugValue{std::string("0.0125")});
    // eCPM is the revenue of a thousand impressions: 0.0125 dollars times 1000 is 12.5 dollars,
    // which this entry gives in cents as 1250.
    EXPECT_EQ(page.Read("InterstitialEcpm"), DebugValue{std::string("1250")});
    EXPECT_EQ(page.Read("InterstitialEcpmInDollar"), DebugValue{std::string("12.5")});
    EXPECT_EQ(page.Read("RewardedVideoRevenue"), DebugValue{std::string()}) << "records are kept per format";

    page.Press("ClearTestTag");
    EXPECT_EQ(page.Read("TestTag"), DebugValue{std::string()});
    ads.FillInterstitial();
    page.Press("InterstitialShow");
    // The recorded calls add up over the test, so the first show is still listed. The dash marks a
    // show without a tag.
    EXPECT_THAT(ads.Calls("show"), ElementsAre("show INTER inter-main level_end", "show INTER inter-main -"));
}

TEST(TovaloDebuggerTest, TheBannerAndMrecEntriesShowTheAdThatEarnedTheirLastRevenue) {
    AdPageWorld page(kQuietBannerTovaloConfig, BannerServiceConfig());
    auto& ads = page.ads;
    Tovalo::Banner().Load();
    Tovalo::Mrec().Load();
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kBannerUnit, 0.002);
    ads.sdk.ViewLoaded(AdViewFormat::Mrec, kMrecUnit, 0.003);
    ads.world.Step();
    // Unlike the interstitial's source, this one is not filled by the load. The view entries wait
    // for a paid impression.
    EXPECT_EQ(page.Read("BannerSource"), DebugValue{std::string()}) << "no impression yet";
    ads.sdk.ViewRevenuePaid(AdViewFormat::Banner, kBannerUnit, 0.002);
    ads.sdk.ViewRevenuePaid(AdViewFormat::Mrec, kMrecUnit, 0.003);
    ads.world.Step();
    struct Case {
        const char* name;
        std::string value;
    };
    for (const Case& c : {Case{"BannerSource", "TestNetwork"}, Case{"BannerId", kBannerUnit}, Case{"BannerTag", "level"},
                          Case{"BannerCreativeId", "creative-1"}, Case{"BannerWaterfallLatency", "80"},
                          Case{"BannerRevenue", "0.002"}, Case{"MrecSource", "TestNetwork"}, Case{"MrecId", kMrecUnit},
                          Case{"MrecCreativeId", "creative-1"}, Case{"MrecWaterfallLatency", "80"},
                          Case{"MrecRevenue", "0.003"}})
        EXPECT_EQ(page.Read(c.name), DebugValue{c.value}) << c.name;
}

TEST(TovaloDebuggerTest, TheCooldownCountsDownToZeroAndNeverBelow) {
    // Held before the page is built, so the frames spent waiting for the page do not move the ad
    // clock. The close then happens at 12:00:00, and 120 seconds later is 12:02:00.
    HeldAdClock clock;
    // The reload after close is switched on because a close arms the show cap only together with
    // it.
    AdPageWorld page(R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
        "AutoLoadRewardedVideoAfterInit": false, "AutoLoadRewardedVideoAfterClose": false,
        "AutoLoadInterstitialAfterClose": true, "InterstitialShowCap": 120})");
    auto& ads = page.ads;
    ads.FillInterstitial();
    page.Press("InterstitialShow");
    ads.sdk.Displayed(FullScreenFormat::Interstitial, kInterUnit);
    ads.sdk.Hidden(FullScreenFormat::Interstitial, kInterUnit);
    ads.world.Step();

    struct Case {
        std::chrono::seconds after;  // since the close
        double cooldown;
        bool capped;
        const char* nextShowTime;
    };
    std::chrono::seconds elapsed{0};
    // 45 seconds after the close, 120 - 45 leaves 75. After 121 the difference would be -1 and the
    // entry reads 0, while the next show time stays where the close put it.
    for (const Case& c : {Case{0s, 120, true, "03/01/2026 12:02:00"}, Case{45s, 75, true, "03/01/2026 12:02:00"},
                          Case{121s, 0, false, "03/01/2026 12:02:00"}, Case{3600s, 0, false, "03/01/2026 12:02:00"}}) {
        SCOPED_TRACE(c.after.count());
        // The cases count from the close but the clock moves in steps, so only the difference is
        // added: 45, then 76, then 3479 seconds.
        AdClock::Advance(c.after - elapsed);
        elapsed = c.after;
        EXPECT_EQ(page.Read("InterstitialCooldown"), DebugValue{c.cooldown});
        EXPECT_EQ(page.Read("InterstitialIsCapped"), DebugValue{c.capped});
        EXPECT_EQ(page.Read("InterstitialNextShowTime"), DebugValue{std::string(c.nextShowTime)});
    }
}

TEST(TovaloDebuggerTest, TheRewardedShowButtonLogsWhetherTheVideoWasWatched) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "closed early");
        AdPageWorld page;
        auto& ads = page.ads;
        ads.FillRewarded();
        page.Press("RewardedVideoShow");
        EXPECT_THAT(ads.Calls("show"), ElementsAre("show REWARDED rewarded-main -"));
        ads.sdk.Displayed(FullScreenFormat::Rewarded, kRewardedUnit);
        if (rewarded) ads.sdk.Rewarded(kRewardedUnit);
        ads.sdk.Hidden(FullScreenFormat::Rewarded, kRewardedUnit);
        ads.world.Step();
        const char* said = rewarded ? "Rewarded Video watched" : "Rewarded Video aborted";
        const char* unsaid = rewarded ? "Rewarded Video aborted" : "Rewarded Video watched";
        EXPECT_THAT(ads.Lines(), Contains(said));
        // Checks the other message too, since a button that logged both outcomes would pass the
        // line above.
        EXPECT_THAT(ads.Lines(), Not(Contains(unsaid)));
    }
}

TEST(TovaloDebuggerTest, OpenDebugMenuOpensTheNetworksDebugger) {
    AdPageWorld page;
    // Neither the launch nor the building of the page may open the debugger, so the single call
    // below belongs to the button.
    EXPECT_THAT(page.ads.Calls("mediation debugger"), IsEmpty());
    page.Press("OpenDebugMenu");
    EXPECT_THAT(page.ads.Calls("mediation debugger"), ElementsAre("mediation debugger"));
}

// The module and its page are rebuilt at a new launch; the new page hears the new loads.
TEST(TovaloDebuggerTest, ARebuiltPageStillHearsTheFacadesRecords) {
    AdPageWorld page;
    // Relaunches before anything is loaded, so the source read below can only come from a load
    // that the second page heard.
    page.Relaunch();
    page.ads.FillInterstitial();
    EXPECT_EQ(page.Read("InterstitialSource"), DebugValue{std::string("TestNetwork")});
}

}  // namespace
