// The boot sequence as the loading scene runs it: the app-open wait, the test-device check,
// the return to the app and the Facebook start, with the outside parts scripted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <thread>

#include "app/AppInitialize.h"
#include "app/GameScenes.h"
#include "app/SceneLoadingManager.h"
#include "outside/cmp/DevConsentManagementSdk.h"
#include "sdk/consent/DataUsageConsentManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "game/ui/DebugManager.h"
#include "outside/max/DevMediationSdk.h"
#include "sdk/ads/mediation/ApplovinMediationService.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/ads/module/TovaloConfig.h"
#include "sdk/consent/DataUsageConsentManager.h"
#include "sdk/core/foundation/StartupHooks.h"
#include "sdk/core/lifecycle/SdkSingletons.h"
#include "sdk/core/runtime/AdIdUtility.h"
#include "sdk/core/runtime/BGUtility.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/forceupdate/Gatlor.h"
#include "sdk/forceupdate/UpdateRequiredPopup.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/remoteconfig/ScriptedRemoteService.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedSandbox.h"
#include "support/ScopedSetting.h"
#include "tools/sandbox/SandboxServer.h"

namespace {

using BrenmoorGames::Toolkin::EngineMainThreadDispatcher;

// Ready from the given poll on (never when 0).
class ScriptedAppOpen final : public app::IAppOpenAd {
public:
    // Counted from 1: with 3, the first two calls answer false and the third and later ones true.
    int readyFromPoll = 0;
    // Mutable because IsLoaded is const yet has to count. With readyFromPoll at 0 the condition
    // stops early and nothing is counted.
    mutable int polls = 0;
    int shows = 0;
    /// Called at each show, to see what was sent before it.
    std::function<void()> atShow;
    bool IsLoaded() const override { return readyFromPoll > 0 && ++polls >= readyFromPoll; }
    // The boot passes no ad tag, and each show checks that.
    void Show(const std::optional<std::string>& adTag) override {
        EXPECT_FALSE(adTag.has_value());
        ++shows;
        if (atShow) atShow();
    }
};

// Stands in for the interstitial and the rewarded video. The boot subscribes to these events, and
// a test invokes them to play an ad opening or closing.
class ScriptedFullScreen final : public app::IFullScreenAdEvents {
public:
    engine::Event<>& Shown() override { return shown; }
    engine::Event<bool>& Closed() override { return closed; }
    engine::Event<> shown;
    engine::Event<bool> closed;
};

// Answers on a thread of its own, as the Adjust SDK does.
class ThreadedAdId final : public BrenmoorGames::Toolkin::IAdvertisingIdSource {
public:
    std::string id;
    // Destroying a thread that is still joinable ends the program. A test that needs the answer
    // joins the thread itself, and the check then skips the second join.
    ~ThreadedAdId() override {
        if (worker.joinable()) worker.join();
    }
    void RequestGoogleAdId(std::function<void(std::string)> onId) override {
        // The callback runs on the new thread, so whoever asked must bring the id back to the main
        // thread. Set `id` before the request, and use one source for one request, as assigning
        // over a running thread ends the program.
        worker = std::thread([this, onId] { onId(id); });
    }
    std::thread worker;
};

// One launch: a world with the game's scenes, the dispatcher and scripted ads; the SDK
// singletons are reset when it ends.
struct BootRun {
    // Everything here must be in place before LoadBoot, because the boot component comes into
    // being with the loading scene.
    BootRun() {
        app::RegisterGameScenes(headless.world());
        EngineMainThreadDispatcher::Inject();
        app::AppInitialize::UseAds({&appOpen, &interstitial, &rewarded});
    }
    // The body runs while the members still exist: the pointers to the scripted ads are withdrawn
    // and the singletons reset before the world and the facades go.
    ~BootRun() {
        app::AppInitialize::UseAds({});
        BrenmoorGames::Toolkin::AdIdUtility::SetSource(nullptr);
        testsupport::SdkSingletons::Reset();
    }
    /// Loads the loading scene; the boot singleton starts in the next frame.
    app::AppInitialize& LoadBoot() {
        // The component exists once the scene is loaded but has not started, which gives a test
        // the moment to change remoteData or flags before the chain reads them.
        headless.world().LoadScene("Loading");
        return app::AppInitialize::Instance();
    }
    /// Steps until the game scene is playable (at most a minute of play).
    bool BootToGame() {
        auto& trace = app::AppInitialize::Instance().bootTrace;
        // 3600 frames are a minute at 60 frames a second. Running out of them answers false, which
        // the forced-update test relies on.
        for (int i = 0; i < 3600 && !trace.playable(); ++i) headless.Step();
        return trace.playable().has_value();
    }
    // Null means that the module has not begun; an entry without `end` means that it began and is
    // still pending. Look the entry up again after stepping further, as the trace may have grown.
    const app::BootTrace::Entry* TraceOf(const std::string& module) {
        for (const auto& e : app::AppInitialize::Instance().bootTrace.entries())
            if (e.module == module) return &e;
        return nullptr;
    }

    // The facades outlive the world, whose boot singleton follows their events to the end.
    ScriptedAppOpen appOpen;
    ScriptedFullScreen interstitial, rewarded;
    testsupport::HeadlessWorld headless;
};

// ElementsAre compares order and number, so a module added to the chain, dropped from it or moved
// fails here.
TEST(BootSequenceTest, TheChainRunsTheModulesInOrderThenOpensTheGameScene) {
    BootRun run;
    run.LoadBoot();
    ASSERT_TRUE(run.BootToGame());
    std::vector<std::string> modules;
    for (const auto& e : app::AppInitialize::Instance().bootTrace.entries()) modules.push_back(e.module);
    EXPECT_THAT(modules, ::testing::ElementsAre("DataUsageConsentManager", "Nimbra", "Gatlor", "LevelOrder", "PrivacyPolicy",
                                                "Hoardly", "Ratova", "Notara", "Heralda", "Tallio", "Tovalo",
                                                "AppOpenWait", "Game scene"));
    EXPECT_EQ(run.TraceOf("Hoardly")->result, "Initialized");
    EXPECT_EQ(run.TraceOf("Tovalo")->bar, 0.4f);
    // The wait has its entry even when the remote data doesn't ask for an ad at start; the result
    // says so, and no ad is shown.
    EXPECT_EQ(run.TraceOf("AppOpenWait")->result, "not used at start");
    EXPECT_EQ(run.appOpen.shows, 0);
}

TEST(BootSequenceTest, InTheSandboxsEEATheChainWaitsForTheConsentSdksFirstLayerToClose) {
    using BrenmoorGames::ConsentModule::DataUsageConsentManager;
    tools::SandboxServer sandbox(testsupport::PackagedAssets() / "Sandbox");
    ASSERT_TRUE(sandbox.Start(0));
    testsupport::ScopedSandbox endpoints(sandbox.url());
    ASSERT_TRUE(endpoints.accepted());
    // The consent substitute takes its time from this clock and not from real time, so the loop
    // below has to advance it.
    const auto clock = outside::OutsideClock::Driven();
    const outside::OutsideProfiles profiles(engine::Resources(testsupport::PackagedAssets()), {}, outside::OutsideSeed(3),
                                            clock);
    outside::DevConsentManagementSdk cmp(profiles);
    testsupport::ScopedSetting<&DataUsageConsentManager::UseSdk> consentSdk(&cmp);
    // A launch of its own: the singletons an earlier test's world took down are made again.
    BrenmoorGames::Toolkin::StartupHooks::BeginLaunch();
    {
        // This block ends the world and its singletons before the consent substitute, the
        // endpoints and the sandbox server they talk to are destroyed.
        BootRun run;
        engine::PlatformLog::ScopedCapture log;
        run.LoadBoot();
        auto& world = run.headless.world();
        auto& trace = app::AppInitialize::Instance().bootTrace;
        // Real time passes too, for the sandbox's reply.
        for (int i = 0; i < 1200 && !trace.playable(); ++i) {
            // BootToGame would not do here, as it neither advances the outside clock nor leaves
            // real time for the server. Each round gives a frame, the matching clock time and half
            // a millisecond of sleep; 1200 rounds are 20 s of play and at least 0.6 s of real
            // time.
            run.headless.Step();
            clock->Advance(world.clock.unscaledTime());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(trace.playable().has_value());
        const auto* consent = run.TraceOf("DataUsageConsentManager");
        ASSERT_TRUE(consent && consent->end);
        EXPECT_EQ(consent->result, "Initialized");
        const auto layer = profiles.Read<outside::DevConsentManagementSdk::Profile>("Cmp").layerLatency.seconds;
        // Frames become seconds at 60 a second. The latency is read from the profile in use, so
        // the check follows a change of the packaged value; it is a lower bound, because the reply
        // takes time as well.
        EXPECT_GE((consent->end->frame - consent->start.frame) / 60.0, layer) << "held until the layer closed";
        EXPECT_TRUE(DataUsageConsentManager::IsGDPRRequired());
        EXPECT_TRUE(DataUsageConsentManager::IsCmpEverRequired());
        EXPECT_EQ(world.prefs().GetInt("userConsent", 0), 1);
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "[DATAUSAGECONSENTMANAGER] First Callback: AcceptAll"));
    }
}

TEST(BootSequenceTest, ARemoteLevelOrderIdSwitchesTheOrderAndTheNextLaunchStartsFromTheCache) {
    using BrenmoorGames::NimbraModule::Nimbra;
    using BrenmoorGames::Toolkin::InitializationResult;
    using BrenmoorGames::Toolkin::SystemReachability;
    // Fixes the reachability, so the result doesn't depend on the network of the machine that runs
    // the test.
    testsupport::ScopedSetting<&SystemReachability::SetOverride> reachable(
        BrenmoorGames::Toolkin::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Carries the encrypted cache from the first launch's world to the second's, as each BootRun
    // starts with preferences of its own.
    std::string savedCache;
    for (const bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch ? "first launch" : "second launch, the provider failing");
        // Answers the defaults it is handed for every key it has no value for, as Firebase does.
        nimbratest::ScriptedRemoteService firebase(firstLaunch ? InitializationResult::Initialized
                                                               : InitializationResult::FailedToInitialize);
        // `at` throws for a key that was not among the defaults, so a question for an unbound key
        // does not pass unnoticed.
        firebase.fallback = [](const std::string& key) { return Nimbra::Instance().DefaultRemoteVariables().at(key); };
        // Only the first launch gets the remote 3. In the second the provider fails, so a level
        // order id of 3 can come from the cache alone.
        if (firstLaunch) firebase.answers = {{"LevelOrderId", 3}};
        BootRun run;
        // Has to come before LoadBoot: the store is opened on first use and would otherwise find
        // nothing to restore.
        if (!firstLaunch) run.headless.prefs().SetString(Nimbra::kStoreId, savedCache);
        // The name must be the one settingProviderMap gives for the keys, or the fields find no
        // provider. The registration precedes the boot, so the service is in the list when the
        // module initializes.
        Nimbra::RegisterService("FirebaseRemoteConfigService", firebase);
        engine::PlatformLog::ScopedCapture log;
        auto& boot = run.LoadBoot();
        ASSERT_TRUE(run.BootToGame());
        // Holds for the second launch too: a provider that fails does not make the module fail.
        EXPECT_EQ(run.TraceOf("Nimbra")->result, "Initialized");
        // The packaged provider map covers every key the app binds.
        EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "doesn't have a provider"));
        EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "has an invalid provider"));
        EXPECT_EQ(run.TraceOf("LevelOrder")->result, "LevelOrder3");
        EXPECT_EQ(boot.remoteData.levelOrderId, 3);
        const auto third = game::LevelOrder::Parse(run.headless.resources().LoadText("LevelOrder3").value()).value();
        const auto zeroth = game::LevelOrder::Parse(run.headless.resources().LoadText("LevelOrder").value()).value();
        auto ids = [](const game::LevelOrder& order) {
            std::vector<std::string> out;
            for (const auto& level : order.levels) out.push_back(level.Id);
            return out;
        };
        // Makes sure that the two packaged orders differ; if they were equal, the next check would
        // pass whichever order was in use.
        ASSERT_NE(ids(third), ids(zeroth));
        EXPECT_EQ(ids(boot.LevelOrderInUse()), ids(third));
        // Taken after the boot, when the synced value has reached the cache.
        savedCache = run.headless.prefs().GetString(Nimbra::kStoreId);
    }
}

TEST(BootSequenceTest, TheAppOpenWaitEndsAtTheFirstReadyPollOrAfterTheDelay) {
    struct Case {
        // The polls come a second apart, the first at once. Ready from poll 3 with a delay of 5
        // therefore ends the wait after 2 s, while an ad that doesn't load uses up the full 5 s.
        int readyFromPoll;  // 0: never ready
        int delay;
        const char* loadTimeLine;  // nullptr: none written
        double waitSeconds;
        int shows;
    } cases[] = {
        {3, 5, "<color=yellow>App Open Ads Load Time: 2 second</color>", 2, 1},  // ready between polls 2 and 3
        {0, 5, nullptr, 5, 0},
        {1, 0, nullptr, 0, 1},  // no wait at all; shown as it is ready when the scene is
        {0, 0, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ready from poll " << c.readyFromPoll << ", delay " << c.delay);
        BootRun run;
        run.appOpen.readyFromPoll = c.readyFromPoll;
        auto& boot = run.LoadBoot();
        // Both settings go in before the first frame, ahead of the chain reading them.
        boot.remoteData.appOpenAdsAvailableLoading = true;
        boot.remoteData.appOpenLoadDelay = c.delay;
        engine::PlatformLog::ScopedCapture log;
        ASSERT_TRUE(run.BootToGame());

        // Checked in both directions: the line must be absent when the wait ran out or there was
        // none.
        EXPECT_EQ(log.Contains(engine::LogSeverity::Info, "App Open Ads Load Time: "), c.loadTimeLine != nullptr);
        if (c.loadTimeLine) {
            EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, c.loadTimeLine));
        }
        const auto* wait = run.TraceOf("AppOpenWait");
        ASSERT_TRUE(wait && wait->end);
        // Two frames of tolerance, as the wait starts and ends on whole frames.
        EXPECT_NEAR((wait->end->frame - wait->start.frame) / 60.0, c.waitSeconds, 2.0 / 60);
        EXPECT_EQ(run.appOpen.shows, c.shows);
    }
}

TEST(BootSequenceTest, AResumeShowsTheAppOpenAdOnlyWhenNothingElseIsOnScreen) {
    struct Case {
        const char* what;
        bool resumeAllowed;
        // Brings the app into the state the resume meets; it runs right before the pause and focus
        // calls.
        std::function<void(app::AppInitialize&, BootRun&)> before;
        int shows;
    } cases[] = {
        {"plain resume", true, [](app::AppInitialize&, BootRun&) {}, 1},
        {"resume not allowed", false, [](app::AppInitialize&, BootRun&) {}, 0},
        {"rewarded video open", true, [](app::AppInitialize&, BootRun& t) { t.rewarded.shown.Invoke(); }, 0},
        {"rewarded video closed again", true,
         [](app::AppInitialize&, BootRun& t) {
             t.rewarded.shown.Invoke();
             t.rewarded.closed.Invoke(false);
         },
         1},
        {"within 2 s of a platform pop-up", true,
         [](app::AppInitialize& b, BootRun& t) {
             // On and off bracket a platform pop-up. Resumes are held back for 2 s after it, so
             // the two cases try 1.5 s and 2.1 s, one on each side of the limit.
             b.NativeOn();
             b.NativeOff();
             t.headless.Advance(1.5);
         },
         0},
        {"2 s after a platform pop-up", true,
         [](app::AppInitialize& b, BootRun& t) {
             b.NativeOn();
             b.NativeOff();
             t.headless.Advance(2.1);
         },
         1},
    };
    BootRun run;
    // The ad is ready at each poll, so a missing show can only come from the conditions under
    // test.
    run.appOpen.readyFromPoll = 1;
    auto& boot = run.LoadBoot();
    ASSERT_TRUE(run.BootToGame());
    for (const auto& c : cases) {
        boot.remoteData.appOpenAdsAvailableResume = c.resumeAllowed;
        run.appOpen.shows = 0;
        c.before(boot, run);
        // A resume is this pair of calls: the pause marks the app as paused, and the focus gained
        // afterwards is where the ad may be shown.
        boot.OnApplicationPause(true);
        boot.OnApplicationFocus(true);
        EXPECT_EQ(run.appOpen.shows, c.shows) << c.what;
        EXPECT_EQ(boot.isPaused, c.shows == 0) << c.what << ": a resume that shows nothing stays paused";
        // All cases share one boot, so both flags are put back by hand: a resume without an ad
        // leaves isPaused set, and the case with the open video doesn't close it.
        boot.isPaused = false;
        boot.isAdsShowed = false;
    }
}

TEST(BootSequenceTest, AFocusLossNeverShowsTheAppOpenAdEvenWhilePaused) {
    BootRun run;
    run.appOpen.readyFromPoll = 1;
    auto& boot = run.LoadBoot();
    ASSERT_TRUE(run.BootToGame());
    boot.remoteData.appOpenAdsAvailableResume = true;
    run.appOpen.shows = 0;
    // Minimizing may pause the app before its window loses focus.
    boot.OnApplicationPause(true);
    // The focus call with false must neither show the ad nor clear isPaused, since the later
    // return needs that mark to show it.
    boot.OnApplicationFocus(false);
    EXPECT_EQ(run.appOpen.shows, 0);
    EXPECT_TRUE(boot.isPaused);
    boot.OnApplicationFocus(true);
    EXPECT_EQ(run.appOpen.shows, 1) << "the return shows it";
}

// The boot on the ad module's real facades with the mediation substitute behind them, its
// clock driven by the frames; the boot itself still comes from BootRun.
struct SubstituteAdsBoot {
    static outside::DevMediationSdk::Profile Profile() {
        outside::DevMediationSdk::Profile profile;
        profile.latency = {0.2, 0};
        profile.defaultUnit.fillRate = 1;
        // Lies between the two delays the start test uses: 2.5 s is in time for a delay of 5 and
        // too late for 1.
        profile.defaultUnit.loadLatency = {2.5, 0};
        profile.defaultUnit.viewSeconds = 3;
        return profile;
    }
    SubstituteAdsBoot() : clock(outside::OutsideClock::Driven()), mediation(Profile(), std::mt19937_64(11), clock) {
        // The BootRun member has just installed the scripted ads; an empty set takes them out
        // again.
        app::AppInitialize::UseAds({});  // the boot takes the facades
        // Changed before the scene is loaded, so the module starts with these values. Only the
        // app-open ad loads by itself; the interstitial is loaded by the test that needs it.
        auto* tovalo = BrenmoorGames::Toolkin::BGUtility::LoadConfig<BrenmoorGames::TovaloModule::TovaloConfig>();
        tovalo->AutoLoadBannerAfterInit = false;
        tovalo->AutoLoadInterstitialAfterInit = false;
        tovalo->AutoLoadRewardedVideoAfterInit = false;
        tovalo->AutoLoadAppOpenAfterInit = true;
        tovalo->FirstInterstitialShowCap = 0;  // an interstitial at once, in this first session
        // The substitute is set before the service is injected and the boot starts, so that it is
        // there when the service first needs an SDK.
        BrenmoorGames::TovaloModule::ApplovinMediationService::UseSdk(&mediation);
        mediation.ShowAdsIn(&run.headless.world(), outside::TestAdCard::Closing::ByItself);
        BrenmoorGames::TovaloModule::ApplovinMediationService::Inject();
        BrenmoorGames::TovaloModule::Tovalo::Inject();
    }
    ~SubstituteAdsBoot() {
        // The destructor's body runs before the members go, so the substitute lets go of the world
        // and the service of the substitute while both still exist.
        mediation.ShowAdsIn(nullptr, outside::TestAdCard::Closing::ByItself);
        BrenmoorGames::TovaloModule::ApplovinMediationService::UseSdk(nullptr);
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }
    // The frame comes first, then the outside clock catches up with the world's time, so a latency
    // that ends in this frame is seen by the game in the next one at the earliest.
    void Frame() {
        run.headless.Step();
        clock->Advance(run.headless.world().clock.unscaledTime());
    }
    // Used in place of BootRun's version, which leaves the outside clock standing; the ad would
    // then not load however long the boot waited.
    bool BootToGame() {
        auto& trace = app::AppInitialize::Instance().bootTrace;
        for (int i = 0; i < 3600 && !trace.playable(); ++i) Frame();
        return trace.playable().has_value();
    }

    // Declared first and so destroyed last: the world outlasts the mediation substitute. The clock
    // stands before the mediation because the constructor hands it over.
    BootRun run;
    std::shared_ptr<outside::OutsideClock> clock;
    outside::DevMediationSdk mediation;
};

TEST(BootSequenceTest, AnAppOpenAdTheProfileLoadsWithinTheDelayIsShownOnceTheGameSceneIsUp) {
    using BrenmoorGames::TovaloModule::Tovalo;
    for (int delay : {5, 1}) {
        SCOPED_TRACE(::testing::Message() << "appOpenLoadDelay " << delay);
        SubstituteAdsBoot ads;
        auto& boot = ads.run.LoadBoot();
        boot.remoteData.appOpenAdsAvailableLoading = true;
        boot.remoteData.appOpenLoadDelay = delay;
        engine::PlatformLog::ScopedCapture log;
        ASSERT_TRUE(ads.BootToGame());
        // The load ends between the polls at 2 s and 3 s and is noticed at the later one, hence
        // the 3 in the line and in the result. With a delay of 1 the wait is over before that.
        const bool loadsInTime = delay == 5;  // the load takes 2.5 s
        EXPECT_EQ(log.Contains(engine::LogSeverity::Info, "<color=yellow>App Open Ads Load Time: 3 second</color>"),
                  loadsInTime);
        const auto* wait = ads.run.TraceOf("AppOpenWait");
        ASSERT_TRUE(wait && wait->end);
        EXPECT_EQ(wait->result, loadsInTime ? "ad loaded after 3 s" : "no ad after 1 s");
        // Two more frames let the show that follows the game scene take effect before it is
        // checked.
        ads.Frame();
        ads.Frame();
        EXPECT_EQ(Tovalo::AppOpen().IsShowing(), loadsInTime);
        EXPECT_EQ(ads.mediation.card() != nullptr, loadsInTime) << "the card over the game scene";
        if (!loadsInTime) continue;
        EXPECT_EQ(ads.run.headless.world().GetSceneByName("Loading"), nullptr) << "the loading scene goes behind it";
        // Longer than the 3 s of viewSeconds, after which the card closes without a tap.
        ads.Run(4);
        EXPECT_FALSE(Tovalo::AppOpen().IsShowing()) << "the card closed by itself";
    }
}

TEST(BootSequenceTest, OnTheRealFacadesAResumeShowsTheAppOpenAdButNotWhileAnInterstitialIsUp) {
    using BrenmoorGames::TovaloModule::Tovalo;
    SubstituteAdsBoot ads;
    auto& boot = ads.run.LoadBoot();
    boot.remoteData.appOpenAdsAvailableResume = true;
    ASSERT_TRUE(ads.BootToGame());
    // Gives the app-open ad time to finish loading, as a boot that doesn't use it at start doesn't
    // wait for it.
    ads.Run(3);  // the load takes 2.5 s
    ASSERT_TRUE(Tovalo::AppOpen().IsLoaded());
    EXPECT_FALSE(Tovalo::AppOpen().IsShowing()) << "not used at start";

    Tovalo::Interstitial().Load();
    ads.Run(3);
    ASSERT_TRUE(Tovalo::Interstitial().IsLoaded());
    Tovalo::Interstitial().Show("level_end");
    ads.Run(0.5);
    ASSERT_TRUE(boot.isAdsShowed);
    // Here the resume is a loss and return of focus alone, without a pause call. The ad is loaded,
    // so the open interstitial is what holds it back.
    boot.OnApplicationFocus(false);
    boot.OnApplicationFocus(true);
    ads.Run(0.5);
    EXPECT_FALSE(Tovalo::AppOpen().IsShowing());

    // With the second already run this makes 5 s, past the interstitial's 3 s of viewing.
    ads.Run(4);  // the interstitial closes by itself
    ASSERT_FALSE(boot.isAdsShowed);
    // The resume that showed nothing left this set; it is cleared so that the next resume starts
    // from a running app.
    boot.isPaused = false;
    boot.OnApplicationFocus(false);
    boot.OnApplicationFocus(true);
    ads.Run(0.5);
    EXPECT_TRUE(Tovalo::AppOpen().IsShowing());
}

TEST(BootSequenceTest, EachAppOpenShowIsReportedRightBeforeItWithStartOrResume) {
    BootRun run;
    // Ready from the first poll on, so both the start and the resume have an ad to show.
    run.appOpen.readyFromPoll = 1;
    auto& boot = run.LoadBoot();
    boot.hideAppInitializeDebugMessages = false;
    boot.remoteData.appOpenAdsAvailableLoading = true;
    boot.remoteData.appOpenAdsAvailableResume = true;
    boot.remoteData.appOpenLoadDelay = 1;
    engine::PlatformLog::ScopedCapture log;
    // At each show: the app-open states reported so far.
    std::vector<std::string> reportedAtShow;
    // Runs inside Show, so the log holds just what was written before the ad appeared. A report
    // sent after the show would be missing from that show's entry.
    run.appOpen.atShow = [&] {
        std::string states;
        for (const auto& entry : log.entries())
            for (const char* state : {"Start", "Resume"})
                if (entry.text.find(std::string("AppOpenAdsEvent, Parameters: app_open_state=") + state + " ") !=
                    std::string::npos)
                    states += states.empty() ? state : std::string(" ") + state;
        reportedAtShow.push_back(states);
    };
    ASSERT_TRUE(run.BootToGame());
    boot.OnApplicationPause(true);
    boot.OnApplicationFocus(true);
    // Each entry is cumulative: the start show has seen one report, the resume show that one and
    // its own. A report sent twice would appear as a repeated word.
    EXPECT_EQ(reportedAtShow, (std::vector<std::string>{"Start", "Start Resume"}));
}

TEST(BootSequenceTest, ADeviceListedAsTestDeviceBecomesATesterAndSeesTheTesterCorner) {
    // One id that is on the list, one that is not, and a device without an id.
    for (const char* id : {"dev-device-1", "someone-else", ""}) {
        SCOPED_TRACE(id);
        BootRun run;
        ThreadedAdId source;
        source.id = id;
        BrenmoorGames::Toolkin::AdIdUtility::SetSource(&source);
        auto* config = BrenmoorGames::Toolkin::BGUtility::LoadConfig<BrenmoorGames::TovaloModule::TovaloConfig>();
        ASSERT_NE(config, nullptr);
        config->TestDeviceIds = {"", "dev-device-1"};  // an empty entry must not match a device without an id
        // The source and the list of test devices are set by now, before the boot asks for the id.
        auto& boot = run.LoadBoot();
        engine::PlatformLog::ScopedCapture log;
        ASSERT_TRUE(run.BootToGame());
        // Joining also proves that the boot asked for the id: without a request there is no
        // thread, and join throws.
        source.worker.join();  // the id is answered off the main thread...
        run.headless.Step(2);  // ...and reaches the boot in a frame
        const bool tester = std::string(id) == "dev-device-1";
        EXPECT_EQ(boot.isTester, tester);
        EXPECT_EQ(log.Contains(engine::LogSeverity::Info, "Tester"), tester);
        auto* debug = run.headless.world().FindObjectOfType<game::DebugManager>(true);
        ASSERT_NE(debug, nullptr);
        auto* corner = debug->testerToggleButton.Get();
        ASSERT_NE(corner, nullptr);
        // The corner exists in the scene for everybody; what differs is whether it is active.
        EXPECT_EQ(corner->activeSelf(), tester);
    }
}

TEST(BootSequenceTest, AForcedUpdateStopsTheChainAtGatlorWhileSkippingASoftOneLetsItGoOn) {
    using BrenmoorGames::GatlorModule::Gatlor;
    using BrenmoorGames::NimbraModule::Nimbra;
    using BrenmoorGames::Toolkin::SystemReachability;
    using BrenmoorGames::VaultryModule::Value;
    testsupport::ScopedSetting<&SystemReachability::SetOverride> reachable(
        BrenmoorGames::Toolkin::NetworkReachability::ReachableViaLocalAreaNetwork);
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced ? "forced" : "soft");
        nimbratest::ScriptedRemoteService firebase;
        firebase.fallback = [](const std::string& key) { return Nimbra::Instance().DefaultRemoteVariables().at(key); };
        // The minimum version lies far above the app's own, so both rounds bring up the popup;
        // forceUpdate alone decides how it may be left.
        firebase.answers = {{"minimumVersion", Value("99.0")}, {"forceUpdate", Value(forced)}};
        BootRun run;
        Gatlor::Inject();
        Nimbra::RegisterService("FirebaseRemoteConfigService", firebase);
        run.LoadBoot();
        // Steps a fixed time, as the chain is expected to stop at the popup and BootToGame would
        // spend its whole minute.
        run.headless.Advance(10);
        auto* popup = Gatlor::Popup();
        ASSERT_NE(popup, nullptr) << "the packaged popup is up";
        const auto* gatlor = run.TraceOf("Gatlor");
        ASSERT_NE(gatlor, nullptr);
        EXPECT_FALSE(gatlor->end) << "pending at the popup";
        EXPECT_EQ(run.TraceOf("PrivacyPolicy"), nullptr) << "nothing after Gatlor began";
        if (forced) {
            // The update button opens the store page but does not end the module: a forced update
            // keeps the player out until a newer version is installed.
            popup->updateButton.Get()->onClick.Invoke();
            EXPECT_EQ(engine::Application::Get().lastOpenedURL(),
                      "https://play.google.com/store/apps/details?id=com.brenmoorgames.wrapling");
            // Runs through the full minute to show that the chain does not go on by itself after
            // the button.
            EXPECT_FALSE(run.BootToGame());
            EXPECT_FALSE(run.TraceOf("Gatlor")->end);
        } else {
            popup->skipVersionButton.Get()->onClick.Invoke();
            // Just past the 0.15 s the popup takes to go after the skip; an earlier check would
            // still find it.
            run.headless.Advance(0.2);
            EXPECT_EQ(Gatlor::Popup(), nullptr) << "gone 0.15 s after the skip";
            ASSERT_TRUE(run.BootToGame());
            EXPECT_EQ(run.TraceOf("Gatlor")->result, "Initialized");
        }
    }
}

}  // namespace
