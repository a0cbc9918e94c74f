#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BootAds.h"
#include "app/BootChain.h"
#include "app/BootTrace.h"
#include "app/RemoteData.h"
#include "game/level/IBootState.h"
#include "game/SceneSingleton.h"
#include "sdk/core/outside/FacebookSdk.h"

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
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void InitializeFaceBook();
    void InitializeBGSDK();
    /// The boot chain's steps in running order; each module joins as one entry.
    std::vector<BootStep> BootSteps();
    void CheckTestDeviceForTest();
    void SetLevelOrderAndLevelCount();
    void WriteRemoteData() const;
    void AdsShown() { isAdsShowed = true; }
    void AdsClosed(bool /*rewarded*/) { isAdsShowed = false; }
    void NativeOn() { isNativePopUpOpen = true; }
    void NativeOff();
    engine::Routine WaitForAppOpenAdsOrNot();
    /// An app-open ad is ready to show.
    bool AppOpenLoaded() const;
    /// Shows the app-open ad without a placement; `atStart` tells the start from a resume.
    void ShowAppOpen(bool atStart);
    /// False while the platform reports the network as not reachable; read from the platform
    /// each time, not from the connectivity manager's cached value.
    static bool IsHaveInternectConnection();

    /// The ad facades the boot uses from the next ad subscription on (the ad module sets
    /// them; tests set scripted ones). Not owned; clear them before they go.
    static void UseAds(BootAds ads) { ads_ = ads; }
    static const BootAds& Ads() { return ads_; }
    /// The Facebook SDK the boot starts; the app sets it before the first scene. Not owned.
    static void UseFacebook(BrenmoorGames::Toolkin::FacebookSdk* facebook) { facebook_ = facebook; }

    /// When each boot step ran; printed by `wrapling --boot-trace`.
    BootTrace bootTrace;

    /// Parses a level-order text; a text that is not a list of at least two entries (one
    /// playable level) is reported and the packaged "LevelOrder" is used instead.
    game::LevelOrder ParseLevelOrderOrFallback(const std::string& text, const char* source) const;
    /// The order in `text` when it has a playable level; nullopt with `error` set otherwise.
    static std::optional<game::LevelOrder> ParseUsableLevelOrder(const std::string& text, std::string& error);
    /// As ParseUsableLevelOrder, and every playable entry names a packaged level template.
    static std::optional<game::LevelOrder> ParsePlayableLevelOrder(const std::string& text, std::string& error);

    // What the game scene reads.
    const game::LevelOrder& LevelOrderInUse() const override { return levelOrder; }
    int LevelCountInThisBuild() const override { return levelCountInThisBuild; }
    bool HideAppInitializeDebugMessages() const override { return hideAppInitializeDebugMessages; }
    bool IsTester() const override { return isTester; }
    bool DontShowAds() const override { return dontShowADS; }
    bool DontSendAnyEvent() const override { return dontSendAnyEvent; }
    std::string CrossPromoPrefsText() const override { return remoteData.crossPromoPrefs; }
    bool CrossPromotionEnabled() const override { return remoteData.androidCrossPromotionEnabled; }

protected:
    void OnCreated() override;

private:
    void AfterAdsReady();
    void SubscribeAdEvents();
    void UnsubscribeAdEvents();
    void BecomeTester();
    engine::Routine ClearNativeLater();
    game::LevelOrder packagedLevelOrder_;  // read once at creation: the fallback of every order
    std::string levelOrderName_;           // which RemoteData text the order in use came from
    SceneLoadingManager* Loading() const;
    void Bar(float value, float seconds) const;

    static inline BootAds ads_;
    static inline BrenmoorGames::Toolkin::FacebookSdk* facebook_ = nullptr;
    BootAds subscribed_;  // the facades whose events AdsShown and AdsClosed follow
    std::unique_ptr<BootChain> chain_;
};

}  // namespace app
