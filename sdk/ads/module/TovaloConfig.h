/*
 * Holds the module's switches, caps and thresholds as public fields with their defaults, and lists
 * them for visitors in one template. Describe hands each field to the visitor with a name and a
 * remote key, so a visitor needs no code of its own per field. The module, the facades and the
 * debugger read the fields directly, the debugger through member pointers. A new field therefore
 * needs a default here and a line in Describe; without that line no visitor sees it.
 */
#pragma once
// The advertising module's configuration asset, packaged at "Config/TovaloConfig": what is
// loaded by itself, the interstitial and app-open show caps, the revenue-event rules and the
// tester devices. Remote settings override the keyed fields (list fields as JSON).
#include <string>
#include <vector>

#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::TovaloModule {

class TovaloConfig final : public Toolkin::ModuleConfig {
public:
    using Thresholds = std::vector<int>;
    using EventNames = std::vector<std::string>;

    // Read once, when InitializeAds runs; turning it on later in the run loads nothing by itself.
    bool AutoLoadBannerAfterInit = true;
    bool AutoShowBannerAfterLoad = true;
    // Each number is turned into an event name, and the configuration tools check that name
    // against the event table. An empty list means no eCPM events for the format and draws a
    // warning there.
    Thresholds BannerEcpmEventThresholds{100, 500, 1000};
    // One value stands for two events, one for the revenue and one for the count, and both names
    // must be known. 50, 100 and 200 cents are 0.5, 1 and 2 dollars, the unit of
    // Tovalo::CumulativeRevenue.
    Thresholds BannerCumulativeRevenueEventThresholds{50, 100, 200};  // US cents
    EventNames CustomBannerRevenueEventsToFirebase;
    bool AutoLoadInterstitialAfterInit = true;
    /// Also arms InterstitialShowCap at each close.
    bool AutoLoadInterstitialAfterClose = true;
    int FirstInterstitialShowCap = 0;       // seconds, while FirstSession
    // InitializeAds subscribes to the close event only if this is above 0. The cap is then laid on
    // the interstitial, and only when it ends later than the one already set.
    int RewardedVideoInterstitialCap = 0;   // seconds after each rewarded-video close
    // A cap of 0 holds nothing back: armed through ShowCap, the next show time is the present
    // moment, and IsCapped needs a wait above 0.
    int InterstitialShowCap = 0;            // seconds after each interstitial close
    Thresholds InterstitialEcpmEventThresholds{100, 500, 1000};
    Thresholds InterstitialCumulativeRevenueEventThresholds{50, 100, 200};
    EventNames CustomInterstitialRevenueEventsToFirebase{"ad_revenue_total"};
    bool AutoLoadRewardedVideoAfterInit = true;
    // Also governs the reload after a rewarded video that failed to show.
    bool AutoLoadRewardedVideoAfterClose = true;
    Thresholds RewardedVideoEcpmEventThresholds{100, 500, 1000};
    Thresholds RewardedVideoCumulativeRevenueEventThresholds{50, 100, 200};
    EventNames CustomRewardedVideoRevenueEventsToFirebase{"ad_revenue_total"};
    // While this is false, InitializeAds leaves the app-open ad unloaded; the return of the
    // network loads it all the same.
    bool AutoLoadAppOpenAfterInit = false;
    /// Also arms AppOpenShowCap at each close.
    bool AutoLoadAppOpenAfterClose = true;
    int FirstAppOpenShowCap = 0;
    int AppOpenShowCap = 0;
    Thresholds AppOpenEcpmEventThresholds{100, 500, 1000};
    Thresholds AppOpenCumulativeRevenueEventThresholds{50, 100, 200};
    EventNames CustomAppOpenRevenueEventsToFirebase{"ad_revenue_total"};
    bool AutoLoadMrecAfterInit = true;
    Thresholds MrecEcpmEventThresholds{100, 500, 1000};
    Thresholds MrecCumulativeRevenueEventThresholds{50, 100, 200};
    EventNames CustomMrecRevenueEventsToFirebase;
    bool CumulativeEcpmEvents = true;
    int MaxEcpmThreshold = 2500;
    // Two destinations and three kinds of event make six independent switches; only ad revenue to
    // Adjust is off by default.
    bool SendEcpmEventsToAdjust = true;
    bool SendAdRevenueEventsToAdjust = false;
    bool SendCumulativeRevenueEventsToAdjust = true;
    bool SendEcpmEventsToFirebase = true;
    bool SendAdRevenueEventsToFirebase = true;
    bool SendCumulativeRevenueEventsToFirebase = true;
    bool OpenMediationDebuggerOnTestDevices = false;
    /// Google advertising ids of the team's devices: they become testers.
    std::vector<std::string> TestDeviceIds;

    // The visitor is given the name strings, not the C++ identifiers, so renaming a member does
    // not change what it sees, while changing a string does. The method is not const, so a visitor
    // may write the fields as well as read them.
    template <class V>
    void Describe(V& v) {
        using NimbraModule::RemoteSetting;
        // Needed by the list fields, whose remote value is a single JSON text such as
        // [100,500,1000]; the switches and numbers go without a parser argument.
        constexpr auto json = NimbraModule::RemoteSettingParser::Json;
        ModuleConfig::Describe(v);
        // Declared in the base class, but given this module's own remote key.
        v.Field("Enabled", enabled, RemoteSetting{"adsEnabled"});
        v.Field("AutoLoadBannerAfterInit", AutoLoadBannerAfterInit, RemoteSetting{"autoLoadBannerAfterInit"});
        v.Field("AutoShowBannerAfterLoad", AutoShowBannerAfterLoad, RemoteSetting{"autoShowBannerAfterLoad"});
        v.Field("BannerEcpmEventThresholds", BannerEcpmEventThresholds, RemoteSetting{"bannerEcpmEventThresholds", json});
        v.Field("BannerCumulativeRevenueEventThresholds", BannerCumulativeRevenueEventThresholds,
                RemoteSetting{"bannerCumulativeRevenueEventThresholds", json});
        v.Field("CustomBannerRevenueEventsToFirebase", CustomBannerRevenueEventsToFirebase,
                RemoteSetting{"customBannerRevenueEventsToFirebase", json});
        v.Field("AutoLoadInterstitialAfterInit", AutoLoadInterstitialAfterInit,
                RemoteSetting{"autoLoadInterstitialAfterInit"});
        v.Field("AutoLoadInterstitialAfterClose", AutoLoadInterstitialAfterClose,
                RemoteSetting{"autoLoadInterstitialAfterClose"});
        v.Field("FirstInterstitialShowCap", FirstInterstitialShowCap, RemoteSetting{"firstInterstitialShowCap"});
        v.Field("RewardedVideoInterstitialCap", RewardedVideoInterstitialCap,
                RemoteSetting{"rewardedVideoInterstitialCap"});
        v.Field("InterstitialShowCap", InterstitialShowCap, RemoteSetting{"interstitialShowCap"});
        v.Field("InterstitialEcpmEventThresholds", InterstitialEcpmEventThresholds,
                RemoteSetting{"interstitialEcpmEventThresholds", json});
        v.Field("InterstitialCumulativeRevenueEventThresholds", InterstitialCumulativeRevenueEventThresholds,
                RemoteSetting{"interstitialCumulativeRevenueEventThresholds", json});
        v.Field("CustomInterstitialRevenueEventsToFirebase", CustomInterstitialRevenueEventsToFirebase,
                RemoteSetting{"customInterstitialRevenueEventsToFirebase", json});
        v.Field("AutoLoadRewardedVideoAfterInit", AutoLoadRewardedVideoAfterInit,
                RemoteSetting{"autoLoadRewardedVideoAfterInit"});
        v.Field("AutoLoadRewardedVideoAfterClose", AutoLoadRewardedVideoAfterClose,
                RemoteSetting{"autoLoadRewardedVideoAfterClose"});
        // The key has no Event in it, unlike the field name, so it cannot be derived from that
        // name as its neighbours can.
        v.Field("RewardedVideoEcpmEventThresholds", RewardedVideoEcpmEventThresholds,
                RemoteSetting{"rewardedVideoEcpmThresholds", json});
        v.Field("RewardedVideoCumulativeRevenueEventThresholds", RewardedVideoCumulativeRevenueEventThresholds,
                RemoteSetting{"rewardedVideoCumulativeRevenueEventThresholds", json});
        v.Field("CustomRewardedVideoRevenueEventsToFirebase", CustomRewardedVideoRevenueEventsToFirebase,
                RemoteSetting{"customRewardedVideoRevenueEventsToFirebase", json});
        v.Field("AutoLoadAppOpenAfterInit", AutoLoadAppOpenAfterInit, RemoteSetting{"autoLoadAppOpenAfterInit"});
        v.Field("AutoLoadAppOpenAfterClose", AutoLoadAppOpenAfterClose, RemoteSetting{"autoLoadAppOpenAfterClose"});
        v.Field("FirstAppOpenShowCap", FirstAppOpenShowCap, RemoteSetting{"firstAppOpenShowCap"});
        v.Field("AppOpenShowCap", AppOpenShowCap, RemoteSetting{"appOpenShowCap"});
        v.Field("AppOpenEcpmEventThresholds", AppOpenEcpmEventThresholds, RemoteSetting{"appOpenEcpmEventThresholds", json});
        v.Field("AppOpenCumulativeRevenueEventThresholds", AppOpenCumulativeRevenueEventThresholds,
                RemoteSetting{"appOpenCumulativeRevenueEventThresholds", json});
        v.Field("CustomAppOpenRevenueEventsToFirebase", CustomAppOpenRevenueEventsToFirebase,
                RemoteSetting{"customAppOpenRevenueEventsToFirebase", json});
        v.Field("AutoLoadMrecAfterInit", AutoLoadMrecAfterInit, RemoteSetting{"autoLoadMrecAfterInit"});
        v.Field("MrecEcpmEventThresholds", MrecEcpmEventThresholds, RemoteSetting{"mrecEcpmEventThresholds", json});
        v.Field("MrecCumulativeRevenueEventThresholds", MrecCumulativeRevenueEventThresholds,
                RemoteSetting{"mrecCumulativeRevenueEventThresholds", json});
        v.Field("CustomMrecRevenueEventsToFirebase", CustomMrecRevenueEventsToFirebase,
                RemoteSetting{"customMrecRevenueEventsToFirebase", json});
        v.Field("CumulativeEcpmEvents", CumulativeEcpmEvents, RemoteSetting{"cumulativeEcpmEvents"});
        v.Field("MaxEcpmThreshold", MaxEcpmThreshold, RemoteSetting{"maxEcpmThreshold"});
        v.Field("SendEcpmEventsToAdjust", SendEcpmEventsToAdjust, RemoteSetting{"sendEcpmEventsToAdjust"});
        v.Field("SendAdRevenueEventsToAdjust", SendAdRevenueEventsToAdjust, RemoteSetting{"sendAdRevenueEventsToAdjust"});
        v.Field("SendCumulativeRevenueEventsToAdjust", SendCumulativeRevenueEventsToAdjust,
                RemoteSetting{"sendCumulativeRevenueEventsToAdjust"});
        v.Field("SendEcpmEventsToFirebase", SendEcpmEventsToFirebase, RemoteSetting{"sendEcpmEventsToFirebase"});
        v.Field("SendAdRevenueEventsToFirebase", SendAdRevenueEventsToFirebase,
                RemoteSetting{"sendAdRevenueEventsToFirebase"});
        v.Field("SendCumulativeRevenueEventsToFirebase", SendCumulativeRevenueEventsToFirebase,
                RemoteSetting{"sendCumulativeRevenueEventsToFirebase"});
        v.Field("OpenMediationDebuggerOnTestDevices", OpenMediationDebuggerOnTestDevices,
                RemoteSetting{"openMediationDebuggerOnTestDevices"});
        // CheckTesterDevice copies this list when the service is started, after Nimbra is ready,
        // so a list that changes later is not looked at again.
        v.Field("TestDeviceIds", TestDeviceIds, RemoteSetting{"adsTestDevices", json});
    }
};

}  // namespace BrenmoorGames::TovaloModule
