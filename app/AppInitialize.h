#pragma once
#include <optional>
#include <string>

#include "app/RemoteData.h"
#include "game/IBootState.h"
#include "game/SceneSingleton.h"

namespace app {

class SceneLoadingManager;

/// The boot singleton of the loading scene, alive for the whole run: reads the level
/// orders and the remote data, starts the SDK modules one after another behind the
/// loading bar and opens the game scene.
class AppInitialize : public game::Singleton<AppInitialize>, public game::IBootState {
public:
    static constexpr std::string_view kTypeName = "AppInitialize";

    RemoteData remoteData;
    engine::Ref<SceneLoadingManager> loadingManager;
    bool hideAppInitializeDebugMessages = true;
    bool showDevelopmentButtons = false;
    bool dontSendAnyEvent = false;
    bool dontShowADS = false;
    bool useOrderedLevelOrder = false;
    int levelCountInThisBuild = 0;
    game::LevelOrder levelOrder;
    game::LevelOrder levelOrder1, levelOrder2, levelOrder3, levelOrder4, levelOrder5;
    game::LevelOrder orderedLevelOrder;
    bool isTester = false;
    bool isAdsShowed = false;
    bool isPaused = false;
    bool isNativePopUpOpen = false;
    engine::RoutineHandle appopen;

    template <class V>
    void Describe(V& v) {
        v.Field("loadingManager", loadingManager);
        v.Field("hideAppInitializeDebugMessages", hideAppInitializeDebugMessages);
        v.Field("showDevelopmentButtons", showDevelopmentButtons);
        v.Field("dontSendAnyEvent", dontSendAnyEvent);
        v.Field("dontShowADS", dontShowADS);
        v.Field("useOrderedLevelOrder", useOrderedLevelOrder);
        v.Field("levelCountInThisBuild", levelCountInThisBuild);
    }

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void InitializeBGSDK();
    void CheckTestDeviceForTest();
    void SetLevelOrderAndLevelCount();
    void WriteRemoteData() const;
    void AdsShown() { isAdsShowed = true; }
    void AdsClosed(bool /*rewarded*/) { isAdsShowed = false; }
    void NativeOn() { isNativePopUpOpen = true; }
    void NativeOff();
    engine::Routine WaitForAppOpenAdsOrNot();
    /// Whether an app-open ad is ready. None is until the ad module is part of the app.
    bool AppOpenLoaded() const { return false; }

    /// Parses a level-order text; a text that is not a list of at least two entries (one
    /// playable level) is reported and the packaged "LevelOrder" is used instead.
    game::LevelOrder ParseLevelOrderOrFallback(const std::string& text, const char* source) const;
    /// The order in `text` when it has a playable level; nullopt with `error` set otherwise.
    static std::optional<game::LevelOrder> ParseUsableLevelOrder(const std::string& text, std::string& error);

    // What the game scene reads.
    const game::LevelOrder& LevelOrderInUse() const override { return levelOrder; }
    int LevelCountInThisBuild() const override { return levelCountInThisBuild; }
    bool HideAppInitializeDebugMessages() const override { return hideAppInitializeDebugMessages; }
    bool IsTester() const override { return isTester; }
    bool DontShowAds() const override { return dontShowADS; }
    bool DontSendAnyEvent() const override { return dontSendAnyEvent; }

protected:
    void OnCreated() override;

private:
    engine::Routine ClearNativeLater();
    game::LevelOrder packagedLevelOrder_;  // read once at creation: the fallback of every order
    SceneLoadingManager* Loading() const;
    void Bar(float value, float seconds) const;
};

}  // namespace app
