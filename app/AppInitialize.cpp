/*
 * Takes the app from its packaged texts to the game scene. Creation reads the packaged level
 * orders and remote data, so there are values to fall back on before any module starts; Start then
 * launches the Facebook SDK and the boot chain. In the chain, Nimbra is handed remoteData,
 * Gatlor's step picks the level order from it and Tovalo's step fills in the ad facades. After the
 * chain, ad events are subscribed and a routine waits for an app-open ad before the loading
 * manager loads on. The flags kept for ads, native popups and pauses later decide whether a return
 * to the app shows an ad.
 */
#include "app/AppInitialize.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/FacadeBootAds.h"
#include "app/NotificationManager.h"
#include "app/SceneLoadingManager.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "game/hooks/CrossPromoManager.h"
#include "game/ui/DebugManager.h"
#include "game/hooks/EventManager.h"
#include "game/localization/TextLocalization.h"
#include "sdk/ads/module/TovaloConfig.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/consent/DataUsageConsentManager.h"
#include "sdk/core/runtime/AdIdUtility.h"
#include "sdk/core/runtime/BGUtility.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/crosspromo/Heralda.h"
#include "sdk/forceupdate/Gatlor.h"
#include "sdk/inventory/Hoardly.h"
#include "sdk/notifications/Notara.h"
#include "sdk/privacy/PrivacyPolicy.h"
#include "sdk/rating/Ratova.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace app {
namespace {
// Gives the capitalised spelling; fmt alone would print a bool as true or false.
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
// Entry 0 still counts toward the size, so a list of one entry is refused and a list of two offers
// exactly one level, entry 1.
constexpr int kMinimumLevelOrderEntries = 2;  // entry 0 is never played
}  // namespace

// The packaged order must be stored before OrderedLevelOrder is parsed, because
// ParseLevelOrderOrFallback returns packagedLevelOrder_ on failure. A missing resource becomes an
// empty text and goes through the same checks as a damaged one.
void AppInitialize::OnCreated() {
    const auto& resources = engine::World::Current().resources();
    // The packaged "LevelOrder" is the fallback of every other order, so it is read first.
    std::string error;
    auto packaged = ParseUsableLevelOrder(resources.LoadText("LevelOrder").value_or(""), error);
    if (!packaged)
        engine::LogError(kTypeName, fmt::format("the packaged level order \"LevelOrder\" is unusable ({}); no level can be played",
                                                error));
    // If the packaged text fails, a default LevelOrder takes its place and the boot carries on
    // after the logged error.
    packagedLevelOrder_ = packaged.value_or(game::LevelOrder{});
    levelOrder = packagedLevelOrder_;
    orderedLevelOrder = ParseLevelOrderOrFallback(resources.LoadText("OrderedLevelOrder").value_or(""), "OrderedLevelOrder");
    // A first count for the packaged order. SetLevelOrderAndLevelCount replaces it together with
    // levelOrder when the chain reaches Gatlor.
    levelCountInThisBuild = levelOrder.PlayableCount();
    remoteData = RemoteData::Packaged(resources);
    game::TextLocalization::RestoreLanguage(engine::World::Current().prefs());
}

// Fails in two ways, both giving nullopt: Parse writes its own reason into error, while a list
// that parses but is too short gets its reason here.
std::optional<game::LevelOrder> AppInitialize::ParseUsableLevelOrder(const std::string& text, std::string& error) {
    auto parsed = game::LevelOrder::Parse(text, &error);
    if (!parsed) return std::nullopt;
    if (parsed->levels.size() < kMinimumLevelOrderEntries) {
        error = "it has " + std::to_string(parsed->levels.size()) + " entries, at least 2 are needed";
        return std::nullopt;
    }
    return parsed;
}

// Used for the remote orders, which may name templates this build does not package. It stops at
// the first missing one, so error names a single entry even when several are absent.
std::optional<game::LevelOrder> AppInitialize::ParsePlayableLevelOrder(const std::string& text, std::string& error) {
    auto parsed = ParseUsableLevelOrder(text, error);
    if (!parsed) return std::nullopt;
    // Every entry is a template the progression may reach; one missing would leave an empty board.
    const auto& resources = engine::World::Current().resources();
    // Starts at 1 because entry 0 is never played and need not name a template. An entry with the
    // id "A7" is looked up as "Levels/A7".
    for (std::size_t i = 1; i < parsed->levels.size(); ++i)
        if (const std::string& id = parsed->levels[i].Id; !resources.Exists("Levels/" + id)) {
            error = fmt::format("entry {} names the level template \"{}\", which does not exist", i, id);
            return std::nullopt;
        }
    return parsed;
}

// Checks the size but not the templates, and returns a copy of the packaged order on failure, so
// the caller can change its result freely.
game::LevelOrder AppInitialize::ParseLevelOrderOrFallback(const std::string& text, const char* source) const {
    std::string error;
    if (auto parsed = ParseUsableLevelOrder(text, error)) return *parsed;
    engine::LogError(kTypeName, fmt::format("level order \"{}\" is unusable ({}); playing the packaged \"LevelOrder\"",
                                            source, error));
    return packagedLevelOrder_;
}

// Relies on OnCreated having run, since the chain started here falls back on packagedLevelOrder_.
void AppInitialize::Start() {
    engine::World::Current().input.multiTouchEnabled = false;
    engine::Application::Get().runInBackground = true;
    InitializeFaceBook();
    InitializeBGSDK();
}

// Without an SDK this only logs, an SDK that is already initialized is just activated, and
// otherwise Init is started. The boot chain does not wait for the outcome.
void AppInitialize::InitializeFaceBook() {
    using BrenmoorGames::Toolkin::EngineMainThreadDispatcher;
    // The callbacks capture this local pointer rather than the boot object, so they do not depend
    // on the object still being alive when they run.
    BrenmoorGames::Toolkin::FacebookSdk* facebook = facebook_;
    if (!facebook) return engine::LogInfo(kTypeName, "the Facebook SDK is not part of the app");
    if (facebook->IsInitialized()) return facebook->ActivateApp();
    // Both callbacks come on the SDK's thread; the app and the clock are the main thread's.
    facebook->Init(
        [facebook] {
            EngineMainThreadDispatcher::Enqueue([facebook] {
                // This callback carries no result, so success has to be read back from the SDK.
                if (facebook->IsInitialized()) facebook->ActivateApp();
                else engine::LogWarning("", "Failed to Initialize the Facebook SDK");
            });
        },
        [](bool isGameShown) {
            // While Facebook covers the game the time scale is 0. Showing the game again sets it
            // to 1, whatever the scale was before.
            EngineMainThreadDispatcher::Enqueue(
                [isGameShown] { engine::World::Current().clock.timeScale = isGameShown ? 1.0f : 0.0f; });
        });
}

// The handlers are bound to this object while the facades are not owned by it, so the
// subscriptions have to go before it does.
void AppInitialize::OnDestroy() { UnsubscribeAdEvents(); }

// May return null, which every caller checks. Ask again after a wait instead of keeping the
// pointer across it.
SceneLoadingManager* AppInitialize::Loading() const { return loadingManager.Get(); }

// Does nothing without a loading manager, so the boot steps can report progress without checking
// for one.
void AppInitialize::Bar(float value, float seconds) const {
    if (auto* loading = Loading()) loading->FillProgressBar(value, seconds);
}

namespace {
// Starts a module of the app and hands back what reports its readiness.
template <class TModule>
BrenmoorGames::Toolkin::IAsyncInitialize& Started() {
    // Each instantiation is a plain function stored in the step table, so the module's instance is
    // looked up when the step is started, not when the table is built.
    auto& module = TModule::Instance();
    module.Initialize();
    return module;
}
}  // namespace

// The order carries dependencies: Nimbra must come before Gatlor, whose step reads the remote
// data, and Tovalo closes the list because AfterAdsReady subscribes to the facades its step sets.
// Designated initializers must also follow the order in which BootStep declares its members:
// module, bar, before, start, onReady, waits. Several steps capture this, so they must not outlive
// the object.
std::vector<BootStep> AppInitialize::BootSteps() {
    using BrenmoorGames::ConsentModule::DataUsageConsentManager;
    using BrenmoorGames::HoardlyModule::Hoardly;
    using BrenmoorGames::PrivacyPolicyPopup::PrivacyPolicy;
    // A step without `start` is a module not yet part of the app. When it joins, its entry
    // gains `start` (and the calls its readiness makes); e.g. Nimbra registers remoteData
    // for remote binding in `before`, Notara schedules notifications in `onReady`.
    return {
        {.module = "DataUsageConsentManager", .start = Started<DataUsageConsentManager>},
        {.module = "Nimbra",
         .bar = 0.1f,
         .before = [this] { BrenmoorGames::NimbraModule::Nimbra::RegisterConfig(&remoteData); },
         .start = Started<BrenmoorGames::NimbraModule::Nimbra>},
        {.module = "Gatlor",
         .bar = 0.2f,
         .before =
             [this] {
                 if (auto* loading = Loading()) loading->HideSplash();
                 // Must come before the next two calls: it fills levelOrderName_ for the trace and
                 // levelCountInThisBuild for the printed values.
                 SetLevelOrderAndLevelCount();
                 // Begin and End in one expression make an entry with practically no duration; it
                 // is there to carry the name of the chosen order into the trace.
                 bootTrace.End(bootTrace.Begin("LevelOrder", std::nullopt), levelOrderName_);
                 WriteRemoteData();
             },
         // Forced update never reports: the chain stops at its popup.
         .start = Started<BrenmoorGames::GatlorModule::Gatlor>},
        {.module = "PrivacyPolicy", .bar = 0.3f, .start = Started<PrivacyPolicy>, .waits = false},
        {.module = "Hoardly", .start = Started<Hoardly>, .waits = false},
        {.module = "Ratova", .start = Started<BrenmoorGames::RatovaModule::Ratova>, .waits = false},
        {.module = "Notara",
         .start = Started<BrenmoorGames::NotaraModule::Notara>,
         .onReady =
             [this] {
                 engine::World& world = engine::World::Current();
                 // A temporary built for this single call, so it works with the remote data and
                 // language as they stand when the step's readiness is handled.
                 NotificationManager(remoteData, *this, world.prefs(), world.resources(),
                                     game::TextLocalization::CurrentLanguage())
                     .ScheduleNotification();
             },
         .waits = false},
        {.module = "Heralda",
         .start = Started<BrenmoorGames::HeraldaModule::Heralda>,
         .onReady = [] { game::CrossPromoManager::Instance().SetCrossPromotionPrefs(); },
         .waits = false},
        {.module = "Tallio", .start = Started<BrenmoorGames::TallioModule::Tallio>},
        {.module = "Tovalo",
         .bar = 0.4f,
         .before =
             [] {
                 // Seams a test set already stay.
                 const BootAds facades = FacadeBootAds();
                 // Fills a copy member by member and sets it as a whole. If a test has set only an
                 // interstitial, that one stays and the app-open and rewarded video facades are
                 // added.
                 BootAds ads = Ads();
                 if (!ads.appOpen) ads.appOpen = facades.appOpen;
                 if (!ads.interstitial) ads.interstitial = facades.interstitial;
                 if (!ads.rewardedVideo) ads.rewardedVideo = facades.rewardedVideo;
                 UseAds(ads);
             },
         .start = Started<BrenmoorGames::TovaloModule::Tovalo>},
    };
}

// The chain is kept in a member because its steps go on after this call returns. It is declared
// after bootTrace and therefore destroyed before it, so the trace it was given is still there.
// Progress values from the steps are passed to the bar with a fill time of 2 seconds.
void AppInitialize::InitializeBGSDK() {
    chain_ = std::make_unique<BootChain>(BootSteps(), bootTrace);
    chain_->Run([this](float value) { Bar(value, 2); }, [this] { AfterAdsReady(); });
}

// Runs at the end of the chain, when the facades are set, and moves the bar on from Tovalo's 0.4.
void AppInitialize::AfterAdsReady() {
    Bar(0.5f, 2);
    SubscribeAdEvents();
    CheckTestDeviceForTest();
    // The wait ends by starting a load on the loading manager, so without one it has nothing to
    // lead to and is not started.
    if (Loading()) StartRoutine(WaitForAppOpenAdsOrNot());
}

// Unsubscribing first keeps a repeated call from binding the handlers twice. The app-open ad is
// left out, so isAdsShowed follows interstitials and rewarded videos alone.
void AppInitialize::SubscribeAdEvents() {
    UnsubscribeAdEvents();
    // UseAds may replace ads_ later; this copy remembers which facades were subscribed to, so the
    // handlers are removed from the right ones.
    subscribed_ = ads_;
    for (IFullScreenAdEvents* ad : {subscribed_.interstitial, subscribed_.rewardedVideo}) {
        if (!ad) continue;
        ad->Shown().Subscribe(this, &AppInitialize::AdsShown);
        ad->Closed().Subscribe(this, &AppInitialize::AdsClosed);
    }
}

void AppInitialize::UnsubscribeAdEvents() {
    for (IFullScreenAdEvents* ad : {subscribed_.interstitial, subscribed_.rewardedVideo}) {
        if (!ad) continue;
        ad->Shown().Unsubscribe(this, &AppInitialize::AdsShown);
        ad->Closed().Unsubscribe(this, &AppInitialize::AdsClosed);
    }
    // With the pointers cleared, a second call finds nothing to do. The facades must still exist
    // up to this point.
    subscribed_ = {};
}

bool AppInitialize::AppOpenLoaded() const { return ads_.appOpen && ads_.appOpen->IsLoaded(); }

void AppInitialize::ShowAppOpen(bool atStart) {
    if (!ads_.appOpen) return;
    // Sent before the ad is asked to show, so the event records the request and is no proof that
    // an ad appeared.
    game::EventManager::Instance().SendAppOpenShowEvent(atStart);
    ads_.appOpen->Show(std::nullopt);
}

bool AppInitialize::IsHaveInternectConnection() {
    using BrenmoorGames::Toolkin::NetworkReachability;
    // Any kind of network other than NotReachable counts as a connection; it does not tell whether
    // a server answers.
    return BrenmoorGames::Toolkin::SystemReachability::Current() != NetworkReachability::NotReachable;
}

// There are two independent ways to become a tester: the device's id is in the configured list,
// which is known only when the id arrives, or showDevelopmentButtons is set, which takes effect at
// once.
void AppInitialize::CheckTestDeviceForTest() {
    const auto* config = BrenmoorGames::Toolkin::BGUtility::LoadConfig<BrenmoorGames::TovaloModule::TovaloConfig>();
    // Without a configuration the list is empty, so no id can match.
    std::vector<std::string> testDevices = config ? config->TestDeviceIds : std::vector<std::string>{};
    // The id may arrive after this object is gone. The callback therefore holds a Ref and gives up
    // when it yields null.
    engine::Ref<AppInitialize> self(this);
    BrenmoorGames::Toolkin::AdIdUtility::FetchAndDo([self, testDevices = std::move(testDevices)](std::string id) {
        auto* boot = self.Get();
        // A device without an id is no test device, even if an empty entry slipped into the list.
        if (!boot || id.empty()) return;
        // The match is exact, so an id that differs from the listed one in letter case is not
        // found.
        if (std::ranges::find(testDevices, id) == testDevices.end()) return;
        engine::PlatformLog::Write(engine::LogSeverity::Info, "", "Tester");
        boot->BecomeTester();
    });
    if (showDevelopmentButtons) BecomeTester();
}

// May run twice, from the flag and from the id; the second run sets the same state again.
void AppInitialize::BecomeTester() {
    isTester = true;
    // The game scene may already be up: its testers' corner shows now rather than next run.
    if (auto* debug = engine::World::Current().FindObjectOfType<game::DebugManager>(true)) debug->ShowTesterCorner(true);
}

// Builds a list of one or two candidates, takes the first playable one and records the path in
// levelOrderName_. With id 3 and a bad LevelOrder3, the name becomes "LevelOrder3 unusable;
// LevelOrder". If the plain order fails too, it reads "LevelOrder3 unusable; LevelOrder unusable;
// packaged LevelOrder".
void AppInitialize::SetLevelOrderAndLevelCount() {
    struct Choice {
        // Points into remoteData instead of copying the text, so remoteData must not be replaced
        // while the candidates are in use.
        const std::string* text;
        const char* name;
    };
    Choice choice{&remoteData.levelOrder, "LevelOrder"};
    // This switch outranks levelOrderId, which is then not looked at.
    if (useOrderedLevelOrder) choice = {&remoteData.orderedLevelOrder, "OrderedLevelOrder"};
    else
        switch (remoteData.levelOrderId) {
            case 1: choice = {&remoteData.levelOrder1, "LevelOrder1"}; break;
            case 2: choice = {&remoteData.levelOrder2, "LevelOrder2"}; break;
            case 3: choice = {&remoteData.levelOrder3, "LevelOrder3"}; break;
            case 4: choice = {&remoteData.levelOrder4, "LevelOrder4"}; break;
            case 5: choice = {&remoteData.levelOrder5, "LevelOrder5"}; break;
            // An id outside 1 to 5, such as 0 or 6, keeps the plain LevelOrder chosen above.
            default: break;
        }
    // An unusable choice falls back to the remote "LevelOrder", and that to the packaged one.
    std::vector<Choice> candidates{choice};
    // Compares addresses, not contents: the plain order is added unless it is already the first
    // choice, so the same text is not tried twice.
    if (choice.text != &remoteData.levelOrder) candidates.push_back({&remoteData.levelOrder, "LevelOrder"});
    // Set before the loop, so the packaged order stays in use when no candidate passes.
    levelOrder = packagedLevelOrder_;
    levelOrderName_.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::string error;
        if (auto parsed = ParsePlayableLevelOrder(*candidates[i].text, error)) {
            levelOrder = std::move(*parsed);
            levelOrderName_ += candidates[i].name;
            break;
        }
        const bool last = i + 1 == candidates.size();
        engine::LogError(kTypeName, fmt::format("level order \"{}\" is unusable ({}); playing {}", candidates[i].name,
                                                error, last ? "the packaged \"LevelOrder\"" : "\"LevelOrder\""));
        levelOrderName_ += std::string(candidates[i].name) + " unusable; " + (last ? "packaged LevelOrder" : "");
    }
    // Counted after the loop so that the number belongs to the order that was finally taken.
    levelCountInThisBuild = levelOrder.PlayableCount();
}

// Prints nothing by default, because hideAppInitializeDebugMessages starts as true.
void AppInitialize::WriteRemoteData() const {
    if (hideAppInitializeDebugMessages) return;
    const RemoteData& r = remoteData;
    auto line = [](const std::string& text) { engine::PlatformLog::Write(engine::LogSeverity::Info, "", text); };
    // Generic in the value so that ints and texts share one format; bools are turned into text by
    // TrueFalse first.
    auto yellow = [&](const char* label, auto value) {
        line(fmt::format("<color=yellow>{}: {}</color>", label, value));
    };
    line("<color=red>GENERAL DATA</color>");
    yellow("Level Count In This Build", levelCountInThisBuild);
    yellow("Level Order ID", r.levelOrderId);
    line("Level Order:" + r.levelOrder);
    line("Notification Contexts:" + r.notificationContextRemote);
    line("Notification Schedules:" + r.notificationSchedulesRemote);
    line("Cross Promo Prefs:" + r.crossPromoPrefs);
    yellow("App Open Ads Loading Available", TrueFalse(r.appOpenAdsAvailableLoading));
    yellow("App Open Ads Resume Available", TrueFalse(r.appOpenAdsAvailableResume));
    yellow("App Open Ads Load Delay", r.appOpenLoadDelay);
    yellow("Banner ADS Available", TrueFalse(r.bannerAdsAvailable));
    yellow("Interstitial ADS Available", TrueFalse(r.interstitialAdsAvailable));
    yellow("Rewarded ADS Available", TrueFalse(r.rewardedAdsAvailable));
    line("<color=red>ANDROID DATA</color>");
    yellow("Android Rate Us PopUp Enabled", TrueFalse(r.androidRateUsPopUpEnabled));
    yellow("Android Rate Us Level Id", r.androidRateUsPopUpLevel);
    yellow("Android Notification Enabled", TrueFalse(r.androidNotificationEnabled));
    yellow("Android Cross Promotion Enabled", TrueFalse(r.androidCrossPromotionEnabled));
    line("<color=red>IOS DATA</color>");
    yellow("IOS Rate Us PopUp Enabled", TrueFalse(r.iosRateUsPopUpEnabled));
    yellow("IOS Rate Us Level Id", r.iosRateUsPopUpLevel);
    yellow("IOS Notification Enabled", TrueFalse(r.iosNotificationEnabled));
    yellow("IOS Cross Promotion enabled", TrueFalse(r.iosCrossPromotionEnabled));
}

// Looks for the ad once a second, up to appOpenLoadDelay times. With a delay of 3 and no ad it
// checks at about 0, 1 and 2 seconds and goes on after 3; an ad found at t = 1 ends the wait
// there. Both paths close the trace entry before the load starts.
engine::Routine AppInitialize::WaitForAppOpenAdsOrNot() {
    const std::size_t entry = bootTrace.Begin("AppOpenWait", 0.8f);
    if (!remoteData.appOpenAdsAvailableLoading) {
        Bar(0.8f, 2);
        bootTrace.End(entry, "not used at start");
        // The load is started on the loading manager, so it runs as that object's routine and not
        // as part of this one.
        if (auto* loading = Loading()) loading->StartRoutine(loading->Load(0.8f, false));
        co_return;
    }
    // The clamp serves the text only. A delay of zero or less skips the loop, and the load starts
    // without a wait.
    std::string result = fmt::format("no ad after {} s", std::max(0, remoteData.appOpenLoadDelay));
    // The fill lasts as long as the longest possible wait, so the bar keeps moving until the
    // timeout.
    Bar(0.8f, static_cast<float>(remoteData.appOpenLoadDelay));
    for (int t = 0; t < remoteData.appOpenLoadDelay; ++t) {
        if (AppOpenLoaded()) {
            // The ad came early, so the bar is sent to the same mark with no fill time left.
            Bar(0.8f, 0);
            engine::PlatformLog::Write(engine::LogSeverity::Info, "",
                                       fmt::format("<color=yellow>App Open Ads Load Time: {} second</color>", t));
            result = fmt::format("ad loaded after {} s", t);
            break;
        }
        // Counts real seconds, so a time scale of 0 set by the Facebook callback does not hold up
        // the boot.
        co_await engine::WaitForSecondsRealtime{1};
    }
    bootTrace.End(entry, result);
    // The flag says that app-open ads are enabled for loading, not that one has loaded; it is
    // passed in the same way after a timeout.
    if (auto* loading = Loading()) loading->StartRoutine(loading->Load(0.8f, remoteData.appOpenAdsAvailableLoading));
}

// Only records the state. Whether an ad is shown is decided in OnApplicationFocus.
void AppInitialize::OnApplicationPause(bool paused) {
    isPaused = paused;
    game::DevLog(this, fmt::format("<color=red>APP PAUSE: {}</color>", TrueFalse(paused)));
}

// Losing focus while isPaused is false sets it and returns. When focus comes back, isPaused is
// true, so the call gets past the first block and may show an ad.
void AppInitialize::OnApplicationFocus(bool focused) {
    game::DevLog(this, fmt::format("<color=red>APP FOCUS: {}</color>", TrueFalse(focused)));
    if (!isPaused) {
        isPaused = !focused;
        return;
    }
    // Leaving may pause the app before its window loses focus: an ad then would greet no one.
    if (!focused) return;
    // Native popups and full-screen ads can take the focus themselves, and coming back from one is
    // not a return to the app. AppOpenLoaded also covers a missing facade.
    if (!remoteData.appOpenAdsAvailableResume || isNativePopUpOpen || isAdsShowed || !AppOpenLoaded()) return;
    game::DevLog(this, "<color=yellow>App Open Resume Ads Showed.</color>");
    ShowAppOpen(false);
    // focused is true here, so this clears the flag and the same return does not show a second ad.
    isPaused = !focused;
}

void AppInitialize::NativeOff() { StartRoutine(ClearNativeLater()); }

// Keeps the flag up for two more seconds, so a focus event that follows the closing of the popup
// still finds it set and shows no ad.
engine::Routine AppInitialize::ClearNativeLater() {
    co_await engine::WaitForSecondsRealtime{2};
    isNativePopUpOpen = false;
}

}  // namespace app
