#include "app/AppInitialize.h"

#include <fmt/format.h>

#include "app/SceneLoadingManager.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "game/localization/TextLocalization.h"
#include "sdk/inventory/Hoardly.h"

namespace app {
namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
constexpr int kMinimumLevelOrderEntries = 2;  // entry 0 is never played
}  // namespace

void AppInitialize::OnCreated() {
    const auto& resources = engine::World::Current().resources();
    // The packaged "LevelOrder" is the fallback of every other order, so it is read first.
    std::string error;
    auto packaged = ParseUsableLevelOrder(resources.LoadText("LevelOrder").value_or(""), error);
    if (!packaged)
        engine::LogError(kTypeName, fmt::format("the packaged level order \"LevelOrder\" is unusable ({}); no level can be played",
                                                error));
    packagedLevelOrder_ = packaged.value_or(game::LevelOrder{});
    levelOrder = packagedLevelOrder_;
    orderedLevelOrder = ParseLevelOrderOrFallback(resources.LoadText("OrderedLevelOrder").value_or(""), "OrderedLevelOrder");
    levelCountInThisBuild = levelOrder.PlayableCount();
    remoteData = RemoteData::Packaged(resources);
    game::TextLocalization::RestoreLanguage(engine::World::Current().prefs());
}

std::optional<game::LevelOrder> AppInitialize::ParseUsableLevelOrder(const std::string& text, std::string& error) {
    auto parsed = game::LevelOrder::Parse(text, &error);
    if (!parsed) return std::nullopt;
    if (parsed->levels.size() < kMinimumLevelOrderEntries) {
        error = "it has " + std::to_string(parsed->levels.size()) + " entries, at least 2 are needed";
        return std::nullopt;
    }
    return parsed;
}

game::LevelOrder AppInitialize::ParseLevelOrderOrFallback(const std::string& text, const char* source) const {
    std::string error;
    if (auto parsed = ParseUsableLevelOrder(text, error)) return *parsed;
    engine::LogError(kTypeName, fmt::format("level order \"{}\" is unusable ({}); playing the packaged \"LevelOrder\"",
                                            source, error));
    return packagedLevelOrder_;
}

void AppInitialize::Start() {
    engine::World::Current().input.multiTouchEnabled = false;
    InitializeBGSDK();
}

SceneLoadingManager* AppInitialize::Loading() const { return loadingManager.Get(); }

void AppInitialize::Bar(float value, float seconds) const {
    if (auto* loading = Loading()) loading->FillProgressBar(value, seconds);
}

void AppInitialize::InitializeBGSDK() {
    // The SDK modules join this chain as they become part of the app; each step starts
    // from the previous module's readiness, whatever its result.
    Bar(0.1f, 2);
    Bar(0.2f, 2);
    if (auto* loading = Loading()) loading->HideSplash();
    SetLevelOrderAndLevelCount();
    WriteRemoteData();
    Bar(0.3f, 2);
    BrenmoorGames::HoardlyModule::Hoardly::Instance().Initialize();
    Bar(0.4f, 2);
    Bar(0.5f, 2);
    CheckTestDeviceForTest();
    if (Loading()) StartRoutine(WaitForAppOpenAdsOrNot());
}

void AppInitialize::CheckTestDeviceForTest() {
    if (showDevelopmentButtons) isTester = true;
}

void AppInitialize::SetLevelOrderAndLevelCount() {
    struct Choice {
        const std::string* text;
        const char* name;
    };
    Choice choice{&remoteData.levelOrder, "LevelOrder"};
    if (useOrderedLevelOrder) choice = {&remoteData.orderedLevelOrder, "OrderedLevelOrder"};
    else
        switch (remoteData.levelOrderId) {
            case 1: choice = {&remoteData.levelOrder1, "LevelOrder1"}; break;
            case 2: choice = {&remoteData.levelOrder2, "LevelOrder2"}; break;
            case 3: choice = {&remoteData.levelOrder3, "LevelOrder3"}; break;
            case 4: choice = {&remoteData.levelOrder4, "LevelOrder4"}; break;
            case 5: choice = {&remoteData.levelOrder5, "LevelOrder5"}; break;
            default: break;
        }
    levelOrder = ParseLevelOrderOrFallback(*choice.text, choice.name);
    levelCountInThisBuild = levelOrder.PlayableCount();
}

void AppInitialize::WriteRemoteData() const {
    if (hideAppInitializeDebugMessages) return;
    const RemoteData& r = remoteData;
    auto line = [](const std::string& text) { engine::PlatformLog::Write(engine::LogSeverity::Info, "", text); };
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

engine::Routine AppInitialize::WaitForAppOpenAdsOrNot() {
    auto* loading = Loading();
    if (!remoteData.appOpenAdsAvailableLoading) {
        Bar(0.8f, 2);
        if (loading) loading->StartRoutine(loading->Load(0.8f, false));
        co_return;
    }
    Bar(0.8f, static_cast<float>(remoteData.appOpenLoadDelay));
    for (int t = 0; t < remoteData.appOpenLoadDelay; ++t) {
        if (AppOpenLoaded()) {
            Bar(0.8f, 0);
            engine::PlatformLog::Write(engine::LogSeverity::Info, "",
                                       fmt::format("<color=yellow>App Open Ads Load Time: {} second</color>", t));
            break;
        }
        co_await engine::WaitForSecondsRealtime{1};
    }
    if ((loading = Loading())) loading->StartRoutine(loading->Load(0.8f, remoteData.appOpenAdsAvailableLoading));
}

void AppInitialize::OnApplicationPause(bool paused) {
    isPaused = paused;
    game::DevLog(this, fmt::format("<color=red>APP PAUSE: {}</color>", TrueFalse(paused)));
}

void AppInitialize::OnApplicationFocus(bool focused) {
    game::DevLog(this, fmt::format("<color=red>APP FOCUS: {}</color>", TrueFalse(focused)));
    if (!isPaused) {
        isPaused = !focused;
        return;
    }
    if (!remoteData.appOpenAdsAvailableResume || isNativePopUpOpen || isAdsShowed || !AppOpenLoaded()) return;
    game::DevLog(this, "<color=yellow>App Open Resume Ads Showed.</color>");
    isPaused = !focused;
}

void AppInitialize::NativeOff() { StartRoutine(ClearNativeLater()); }

engine::Routine AppInitialize::ClearNativeLater() {
    co_await engine::WaitForSecondsRealtime{2};
    isNativePopUpOpen = false;
}

}  // namespace app
