/*
 * Plays the game scene with a level flow gate whose ad and rating calls go to a scripted object,
 * and checks when the gate lets the game go on, shows an ad or asks for a rating. The fixture
 * connects the gate to that object, to remote settings and to the boot settings. Tests set these,
 * start the game, press buttons or complete levels, then read the recorded calls, panels and
 * stored values. The script and the reachability override are static state, so the fixture clears
 * both after each test. One test takes the script out and uses the rating module itself.
 */
#include "app/LevelFlowGate.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ILevelFlowSdk.h"
#include "app/RemoteData.h"
#include "engine/core/ComponentRegistry.h"
#include "game/GameSceneFixture.h"
#include "sdk/core/lifecycle/SdkSingletons.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/rating/Ratova.h"
#include "sdk/rating/RatovaConfig.h"
#include "sdk/rating/Views/RatingPromptBase.h"

namespace {
using BrenmoorGames::Toolkin::NetworkReachability;
using BrenmoorGames::Toolkin::SystemReachability;

// The ad facades and the rating request as the gate sees them, each answer set by the test.
class ScriptedLevelFlowSdk final : public app::ILevelFlowSdk {
public:
    // Nothing is loaded by default, so a test sees an ad only after it sets the matching flag.
    bool bannerLoaded = false, interstitialLoaded = false, rewardedLoaded = false;
    int bannerChecks = 0, bannerShows = 0, interstitialShows = 0, rewardedShows = 0;
    // The callback of the latest rewarded show. It is kept, not called, so the test decides
    // whether the video was watched to the end.
    std::function<void()> onWatched;
    // One dismissal callback per rating request: the size counts the requests, and calling an
    // element closes that prompt.
    std::vector<std::function<void()>> judgements;
    /// Called at each interstitial show, to see what was on screen then.
    std::function<void()> atInterstitial;

    bool BannerLoaded() override {
        // Counts the polls as well as answering them, which lets the banner tests tell a waiting
        // routine from one that has ended.
        ++bannerChecks;
        return bannerLoaded;
    }
    void ShowBanner() override { ++bannerShows; }
    bool InterstitialLoaded() override { return interstitialLoaded; }
    void ShowInterstitial() override {
        ++interstitialShows;
        // Most tests leave this unset, and calling an empty `std::function` throws.
        if (atInterstitial) atInterstitial();
    }
    bool RewardedVideoLoaded() override { return rewardedLoaded; }
    void ShowRewardedVideo(std::function<void()> watched) override {
        ++rewardedShows;
        onWatched = std::move(watched);
    }
    void RequestJudgement(std::function<void()> onDismiss) override { judgements.push_back(std::move(onDismiss)); }
};

class LevelFlowGateTest : public testsupport::GameSceneFixture {
protected:
    // The members are initialized before this body runs, so `gate` already exists in the world of
    // the base fixture. The reachability override keeps the network of the test machine out of the
    // results.
    LevelFlowGateTest() {
        app::LevelFlowGate::UseSdk(&sdk);
        gate.boot = &boot;
        gate.remoteData = &remote;
        SystemReachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~LevelFlowGateTest() override {
        // The gate's SDK pointer is static and would otherwise still point to `sdk` after this
        // object is destroyed, and the next test would start with it.
        app::LevelFlowGate::UseSdk(nullptr);
        SystemReachability::SetOverride(std::nullopt);
        testsupport::SdkSingletons::Reset();
    }

    static void SetUpTestSuite() {
        GameSceneFixture::SetUpTestSuite();
        // Runs before the first fixture object is built, as it must: the `gate` member adds this
        // component type while the fixture is being constructed.
        engine::ComponentRegistry::Register<app::LevelFlowGate>(std::string(app::LevelFlowGate::kTypeName));
    }
    static void GoOffline() { SystemReachability::SetOverride(NetworkReachability::NotReachable); }

    // Looks at root objects in all loaded scenes; a panel placed under another object would not be
    // counted.
    int RootsNamed(std::string_view name) {
        int count = 0;
        for (auto* scene : world().loadedScenes())
            for (auto* root : scene->rootObjects())
                if (root->name == name) ++count;
        return count;
    }
    /// Completes the level shown as `shown`.
    void Complete(int shown) {
        gm().DebugLevelSelectorButtonClicked(shown);
        // Two frames between choosing the level and completing it, so the chosen level is in place
        // first. No frame runs after the completion, so callers step on themselves if they need
        // its later effects.
        headless.Step(2);
        gm().ComplateLevelEvent();
    }

    ScriptedLevelFlowSdk sdk;
    app::RemoteData remote;
    // Declared after `sdk` and `remote`. The object belongs to the world; the fixture keeps only a
    // reference.
    app::LevelFlowGate& gate = world().CreateGameObject("Gate").AddComponent<app::LevelFlowGate>();
};

struct PayCase {
    const char* name;
    bool online, rewardedAdsAvailable, dontShowAds, rewardedLoaded;
    // What a press of SKIP leads to.
    bool skippedAtOnce, videoShown;
    const char* panel;  // or null
};
// Test output names the case, not its bytes.
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

// Uses `WithParamInterface` rather than `TestWithParam`, because the fixture already derives from
// the test base class and must not get it twice.
class LevelFlowGatePayTest : public LevelFlowGateTest, public ::testing::WithParamInterface<PayCase> {};

// The order of the gate's questions shows in the cases. Offline comes first: with rewarded ads off
// remotely a skip is free online, but offline it still leads to the NoInternetPanel and the level
// stays 1. Online, the free cases move to level 2 without a video, and only then does it matter
// whether a video is loaded.
TEST_P(LevelFlowGatePayTest, SkipIsGatedByConnectionSettingsAndFill) {
    const PayCase& c = GetParam();
    remote.rewardedAdsAvailable = c.rewardedAdsAvailable;
    boot.dontShowAds = c.dontShowAds;
    sdk.rewardedLoaded = c.rewardedLoaded;
    StartGame();
    // The connection is lost after the start, so only the press of SKIP meets it.
    if (!c.online) GoOffline();
    gm().SkipButtonClicked();
    EXPECT_EQ(gm().currentLevelId, c.skippedAtOnce ? 2 : 1);
    EXPECT_EQ(sdk.rewardedShows, c.videoShown ? 1 : 0);
    // Both panels are counted in every case, so a wrong panel or an extra one fails too. A null
    // `panel` is tested before the comparison, since a `string_view` cannot be made from null.
    for (const char* panel : {"NoInternetPanel", "NoAdsFillPanel"})
        EXPECT_EQ(RootsNamed(panel), c.panel && std::string_view(c.panel) == panel ? 1 : 0) << panel;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFlowGatePayTest,
    ::testing::Values(PayCase{"OfflineWithRewardedOffRemotely", false, false, false, true, false, false, "NoInternetPanel"},
                      PayCase{"OfflineWithAVideoReady", false, true, false, true, false, false, "NoInternetPanel"},
                      PayCase{"RewardedOffRemotelyIsFree", true, false, false, false, true, false, nullptr},
                      PayCase{"DontShowAdsIsFree", true, true, true, false, true, false, nullptr},
                      PayCase{"NoFillShowsTheNoAdPanelOnly", true, true, false, false, false, false, "NoAdsFillPanel"},
                      PayCase{"AReadyVideoIsShown", true, true, false, true, false, true, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelFlowGateTest, AWatchedVideoSkipsTheLevelAndOneClosedEarlyDoesNothing) {
    sdk.rewardedLoaded = true;
    StartGame();
    gm().SkipButtonClicked();
    ASSERT_TRUE(sdk.onWatched);
    // Dropping the callback must leave the game usable: the second press below has to make a new
    // request that can still be rewarded.
    sdk.onWatched = nullptr;  // closed before the reward: the facade never calls back
    headless.Step(2);
    EXPECT_EQ(gm().currentLevelId, 1);

    gm().SkipButtonClicked();
    ASSERT_TRUE(sdk.onWatched);
    sdk.onWatched();
    // The skip happens inside the callback, with no frame stepped, and the new level is already
    // stored.
    EXPECT_EQ(gm().currentLevelId, 2);
    EXPECT_EQ(Stored("CurrentLevelID"), 2);
}

TEST_F(LevelFlowGateTest, AWatchedVideoPaysForTheHint) {
    sdk.rewardedLoaded = true;
    StartGame();
    gm().HintButtonClicked();
    // The default "<absent>" tells a missing key from an empty value. The key ends in a space,
    // which has to match exactly.
    EXPECT_EQ(headless.prefs().GetString("LevelID=1 LevelState=Hint ", "<absent>"), "<absent>");
    ASSERT_TRUE(sdk.onWatched);
    sdk.onWatched();
    EXPECT_EQ(headless.prefs().GetString("LevelID=1 LevelState=Hint ", "<absent>"), "Send");
}

struct InterstitialCase {
    const char* name;
    bool loaded, interstitialAdsAvailable, dontShowAds;
    bool shown;
};
// Test output names the case, not its bytes.
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

class LevelFlowGateInterstitialTest : public LevelFlowGateTest,
                                      public ::testing::WithParamInterface<InterstitialCase> {};

// Each show notes which panels exist at that moment, so the test proves that the panel comes
// before the ad. The win panel is still there at the second show, hence "win 1 fail 1". In the
// cases without an ad the list must stay empty.
TEST_P(LevelFlowGateInterstitialTest, AfterTheWinAndTheFailPanel) {
    const InterstitialCase& c = GetParam();
    sdk.interstitialLoaded = c.loaded;
    remote.interstitialAdsAvailable = c.interstitialAdsAvailable;
    boot.dontShowAds = c.dontShowAds;
    StartGame();
    std::vector<std::string> onScreen;
    sdk.atInterstitial = [&] {
        onScreen.push_back(fmt::format("win {} fail {}", RootsNamed("WinPanel"), RootsNamed("FailPanel")));
    };
    gm().ComplateLevelEvent();
    gm().FailLevelEvent();
    const std::vector<std::string> expected = c.shown ? std::vector<std::string>{"win 1 fail 0", "win 1 fail 1"}
                                                      : std::vector<std::string>{};
    EXPECT_EQ(onScreen, expected);
}

// The first row meets all three conditions and each other row breaks exactly one, so a failure
// points to the condition that was ignored.
INSTANTIATE_TEST_SUITE_P(Cases, LevelFlowGateInterstitialTest,
                         ::testing::Values(InterstitialCase{"LoadedAndAllowed", true, true, false, true},
                                           InterstitialCase{"NotLoaded", false, true, false, false},
                                           InterstitialCase{"OffRemotely", true, false, false, false},
                                           InterstitialCase{"DontShowAds", true, true, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelFlowGateTest, OnlyCompletingTheConfiguredLevelRequestsARatingBeforeTheInterstitial) {
    sdk.interstitialLoaded = true;
    StartGame();
    std::vector<std::size_t> judgementsAtInterstitial;
    sdk.atInterstitial = [&] { judgementsAtInterstitial.push_back(sdk.judgements.size()); };
    for (int shown : {2, 3, 4}) Complete(shown);  // the default asks after level 3
    EXPECT_EQ(sdk.judgements.size(), 1u);
    // The number of requests made by the time of each ad: none after level 2, one after level 3,
    // still one after level 4. A request made after the ad would give 0 in the middle.
    EXPECT_EQ(judgementsAtInterstitial, (std::vector<std::size_t>{0, 1, 1}));
}

TEST_F(LevelFlowGateTest, TheRatingHoldsThePopUpCounterUntilTwoSecondsAfterItsDismissal) {
    StartGame();
    const int before = gm().isPopUpOpen;
    Complete(3);
    ASSERT_EQ(sdk.judgements.size(), 1u);
    // Lets the win panel appear and be counted, so that `held` is a steady value to compare with.
    headless.Step(2);
    const int held = gm().isPopUpOpen;  // the win panel counts too, once it is up
    EXPECT_GT(held, before);
    headless.Advance(5);
    EXPECT_EQ(gm().isPopUpOpen, held);  // the prompt is still open
    sdk.judgements[0]();
    headless.Advance(1.9);
    EXPECT_EQ(gm().isPopUpOpen, held);
    headless.Advance(0.2);
    // At 2.1 seconds after the dismissal the rating gives back its one count, while the win panel
    // keeps its own.
    EXPECT_EQ(gm().isPopUpOpen, held - 1);
}

// The game's request through the rating module itself, with the packaged configuration.
TEST_F(LevelFlowGateTest, TheConfiguredLevelOpensTheBiasedPromptAndDontAskAgainEndsEveryLaterRequest) {
    using BrenmoorGames::RatovaModule::Ratova;
    // Takes out the script set by the fixture, so the request reaches the rating module and a real
    // prompt can open.
    app::LevelFlowGate::UseSdk(nullptr);
    Ratova::Inject();  // makes the prompt's component types known
    StartGame();
    const int before = gm().isPopUpOpen;
    Complete(3);
    headless.Step(2);
    auto* prompt = Ratova::Prompt();
    ASSERT_NE(prompt, nullptr);
    // The pointer is not used after this call, because the prompt closes; later checks ask
    // `Ratova::Prompt()` again.
    prompt->OnDontAskMeAgain();
    headless.Advance(3);  // the closing animation, then the counter's two seconds
    EXPECT_EQ(Ratova::Prompt(), nullptr);
    EXPECT_EQ(headless.prefs().GetInt("DontAskAgain", 0), 1);

    // The same level is completed a second time. Without the stored answer this would open another
    // prompt, as the first completion did.
    gm().DebugLevelSelectorButtonClicked(3);
    headless.Step(2);
    gm().ComplateLevelEvent();
    headless.Step(2);
    EXPECT_EQ(Ratova::Prompt(), nullptr);
    headless.Advance(3);
    // A refused request must not keep a count: if it did, this would be `before + 3`.
    EXPECT_EQ(gm().isPopUpOpen, before + 2);  // only the two win panels are still counted
}

struct RatingCase {
    const char* name;
    bool online, enabled, biased;
};
// Test output names the case, not its bytes.
void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }

class LevelFlowGateRatingOffTest : public LevelFlowGateTest, public ::testing::WithParamInterface<RatingCase> {};

// Checks both that nothing is requested and that the pop-up counter is not raised for a prompt
// that will not come.
TEST_P(LevelFlowGateRatingOffTest, NoRequestAfterTheConfiguredLevel) {
    const RatingCase& c = GetParam();
    remote.androidRateUsPopUpEnabled = c.enabled;
    BrenmoorGames::RatovaModule::RatovaConfig config;
    config.UseBiasedRequestAndroid = c.biased;
    StartGame();
    // Points to a local object, so it is valid only until the end of this test body.
    gm().ratovaConfig = &config;
    if (!c.online) GoOffline();
    Complete(3);
    EXPECT_TRUE(sdk.judgements.empty());
    // Zero is right although the level was won: no frame has run since the completion, so the win
    // panel is not counted yet and any count would come from the rating.
    EXPECT_EQ(gm().isPopUpOpen, 0);
}

// Each row switches off just one of the three conditions for a request.
INSTANTIATE_TEST_SUITE_P(Cases, LevelFlowGateRatingOffTest,
                         ::testing::Values(RatingCase{"Offline", false, true, true},
                                           RatingCase{"OffRemotely", true, false, true},
                                           RatingCase{"NotBiased", true, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelFlowGateTest, TheBannerIsCheckedEachFrameAndShownOnceItLoads) {
    StartGame();
    // The start may already have polled the banner, so the checks below count from here.
    const int checks = sdk.bannerChecks;
    headless.Step(10);
    EXPECT_EQ(sdk.bannerChecks - checks, 10);
    EXPECT_EQ(sdk.bannerShows, 0);
    sdk.bannerLoaded = true;
    headless.Step(10);
    EXPECT_EQ(sdk.bannerShows, 1);
    // Ten polls while nothing was loaded, then an eleventh that finds the banner and shows it. The
    // other nine frames add none.
    EXPECT_EQ(sdk.bannerChecks - checks, 11);  // the routine ends once the banner is handled
}

TEST_F(LevelFlowGateTest, NoBannerWhenOffRemotelyOrWithDontShowAds) {
    remote.bannerAdsAvailable = false;
    sdk.bannerLoaded = true;
    StartGame();
    headless.Step(5);
    // Zero polls show that the remote setting is read before the banner is asked for.
    EXPECT_EQ(sdk.bannerChecks, 0);
    EXPECT_EQ(sdk.bannerShows, 0);

    remote.bannerAdsAvailable = true;
    boot.dontShowAds = true;
    // The routine from the start has already ended, so a new one is started by hand. It polls
    // once, finds the banner loaded, and ends without a show because of `dontShowAds`, which is
    // therefore read after the load check.
    gm().StartRoutine(gate.TryShowBanner());
    headless.Step(5);
    EXPECT_EQ(sdk.bannerChecks, 1);
    EXPECT_EQ(sdk.bannerShows, 0);
}

}  // namespace
