/*
 * Holds the tunable settings as plain fields with initial values, and lists them once in Describe
 * so that visitors can read or fill them by name. Each listed field carries at least one
 * annotation that tells a visitor where its value may come from: a remote setting name, a text
 * resource name or both. Packaged gives a filled instance to start from.
 */
#pragma once
#include <string>
#include <string_view>

#include "sdk/remoteconfig/RemoteSetting.h"

namespace engine {
class Resources;
}

namespace app {

/// Field-list annotation: a text field whose packaged value is the whole text resource of
/// this name, so the text is packaged once instead of copied into the asset.
struct PackagedText {
    // A view, not a copy: the characters must outlive the annotation, as the string literals in
    // Describe do.
    std::string_view resource;
};

/// The game's remotely tunable settings. Packaged values come from "RemoteData" and, for
/// the JSON texts, from the packaged text resources of the same names.
struct RemoteData {
    // The one field listed without a RemoteSetting annotation; its text resource is its only
    // annotated source.
    std::string orderedLevelOrder;
    int levelOrderId = 0;
    // Empty is the signal that Packaged may fill a text from its resource, so a non-empty initial
    // value here would keep that resource from being used.
    std::string levelOrder;
    std::string levelOrder1;
    std::string levelOrder2;
    std::string levelOrder3;
    std::string levelOrder4;
    std::string levelOrder5;
    std::string notificationSchedulesRemote;
    std::string notificationContextRemote;
    std::string crossPromoPrefs;
    // The app-open switches start false while the other switches start true; these values stand
    // when no packaged asset can be loaded.
    bool appOpenAdsAvailableLoading = false;
    bool appOpenAdsAvailableResume = false;
    int appOpenLoadDelay = 0;
    bool bannerAdsAvailable = true;
    bool interstitialAdsAvailable = true;
    bool rewardedAdsAvailable = true;
    bool androidNotificationEnabled = true;
    bool androidCrossPromotionEnabled = true;
    bool androidRateUsPopUpEnabled = true;
    int androidRateUsPopUpLevel = 3;
    bool iosNotificationEnabled = true;
    bool iosCrossPromotionEnabled = true;
    bool iosRateUsPopUpEnabled = true;
    int iosRateUsPopUpLevel = 3;

    // A visitor needs a Field that takes the name, a reference to the string, int or bool, and one
    // or more annotations of differing types. The reference is mutable, so a visitor can change
    // the object it walks. A new setting has to be listed here, or visitors never see it.
    template <class V>
    void Describe(V& v) {
        using BrenmoorGames::NimbraModule::RemoteSetting;
        v.Field("orderedLevelOrder", orderedLevelOrder, PackagedText{"OrderedLevelOrder"});
        v.Field("levelOrderId", levelOrderId, RemoteSetting{"LevelOrderId"});
        v.Field("levelOrder", levelOrder, RemoteSetting{"LevelOrder"}, PackagedText{"LevelOrder"});
        v.Field("levelOrder1", levelOrder1, RemoteSetting{"LevelOrder1"}, PackagedText{"LevelOrder1"});
        v.Field("levelOrder2", levelOrder2, RemoteSetting{"LevelOrder2"}, PackagedText{"LevelOrder2"});
        v.Field("levelOrder3", levelOrder3, RemoteSetting{"LevelOrder3"}, PackagedText{"LevelOrder3"});
        v.Field("levelOrder4", levelOrder4, RemoteSetting{"LevelOrder4"}, PackagedText{"LevelOrder4"});
        v.Field("levelOrder5", levelOrder5, RemoteSetting{"LevelOrder5"}, PackagedText{"LevelOrder5"});
        // Here the field name and the setting name differ: notificationSchedulesRemote is matched
        // to NotificationSchedules, and both annotations use the latter.
        v.Field("notificationSchedulesRemote", notificationSchedulesRemote, RemoteSetting{"NotificationSchedules"}, PackagedText{"NotificationSchedules"});
        v.Field("notificationContextRemote", notificationContextRemote, RemoteSetting{"NotificationContexts"}, PackagedText{"NotificationContexts"});
        v.Field("crossPromoPrefs", crossPromoPrefs, RemoteSetting{"CrossPromoPrefs"}, PackagedText{"CrossPromoPrefs"});
        v.Field("appOpenAdsAvailableLoading", appOpenAdsAvailableLoading, RemoteSetting{"AppOpenAdsAvailableLoading"});
        v.Field("appOpenAdsAvailableResume", appOpenAdsAvailableResume, RemoteSetting{"AppOpenAdsAvailableResume"});
        v.Field("appOpenLoadDelay", appOpenLoadDelay, RemoteSetting{"AppOpenLoadDelay"});
        v.Field("bannerAdsAvailable", bannerAdsAvailable, RemoteSetting{"BannerAdsAvailable"});
        v.Field("interstitialAdsAvailable", interstitialAdsAvailable, RemoteSetting{"InterstitialAdsAvailable"});
        v.Field("rewardedAdsAvailable", rewardedAdsAvailable, RemoteSetting{"RewardedAdsAvailable"});
        v.Field("androidNotificationEnabled", androidNotificationEnabled, RemoteSetting{"AndroidNotificationEnabled"});
        v.Field("androidCrossPromotionEnabled", androidCrossPromotionEnabled,
                RemoteSetting{"AndroidCrossPromotionEnabled"});
        v.Field("androidRateUsPopUpEnabled", androidRateUsPopUpEnabled, RemoteSetting{"AndroidRateUsPopUpEnabled"});
        v.Field("androidRateUsPopUpLevel", androidRateUsPopUpLevel, RemoteSetting{"AndroidRateUsPopUpLevel"});
        v.Field("iosNotificationEnabled", iosNotificationEnabled, RemoteSetting{"IosNotificationEnabled"});
        v.Field("iosCrossPromotionEnabled", iosCrossPromotionEnabled, RemoteSetting{"IosCrossPromotionEnabled"});
        v.Field("iosRateUsPopUpEnabled", iosRateUsPopUpEnabled, RemoteSetting{"IosRateUsPopUpEnabled"});
        v.Field("iosRateUsPopUpLevel", iosRateUsPopUpLevel, RemoteSetting{"IosRateUsPopUpLevel"});
    }

    /// The packaged asset: "RemoteData" with every JSON text taken from its text resource.
    static RemoteData Packaged(const engine::Resources& resources);
};

}  // namespace app
