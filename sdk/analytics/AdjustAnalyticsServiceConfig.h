/*
 * A default-constructed AdjustAnalyticsServiceConfig is complete by itself: the strings start
 * empty and the other members carry their own defaults. Describe passes the fields one by one to a
 * visitor, under the name the asset uses and, except for Environment, with a remote key. The
 * visitor alone decides what happens to a field, so a member added to the struct but not to
 * Describe stays at its default.
 */
#pragma once
// The Adjust service's configuration asset, "Config/AdjustAnalyticsServiceConfig"; its remote
// keys override the shipped values.
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/analytics/outside/AdjustSdk.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::TallioModule {

// The numbers are written out, so reordering the names does not shift the values. A new strategy
// also needs a case in ToString, or it reads as "Default".
enum class AdjustUrlStrategy { Default = 0, DataResidencyEU = 1, DataResidencyTK = 2, DataResidencyUS = 3, India = 4, China = 5 };

constexpr std::string_view ToString(AdjustUrlStrategy strategy) {
    switch (strategy) {
        case AdjustUrlStrategy::Default: return "Default";
        case AdjustUrlStrategy::DataResidencyEU: return "DataResidencyEU";
        case AdjustUrlStrategy::DataResidencyTK: return "DataResidencyTK";
        case AdjustUrlStrategy::DataResidencyUS: return "DataResidencyUS";
        case AdjustUrlStrategy::India: return "India";
        case AdjustUrlStrategy::China: return "China";
    }
    // Reached only by a value that matches no case, such as the number 9 cast to the enum. The
    // switch has no default label, which lets a compiler warn when an enumerator lacks its case.
    return "Default";
}

struct AdjustAnalyticsServiceConfig {
    std::string androidAppToken;
    /// Not read in this build: it runs with the Android settings.
    std::string iosAppToken;
    /// Report deferred deep links as the "onDeeplink" event.
    bool deeplink = false;
    // The member has the same name as its type, so the type is written with its namespace; the
    // bare name would change its meaning inside the struct and not compile.
    TallioModule::AdjustLogLevel AdjustLogLevel = TallioModule::AdjustLogLevel::Suppress;
    AdjustEnvironment Environment = AdjustEnvironment::Production;
    bool eventBuffering = false;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    bool needsCost = false;
    bool coppaCompliant = false;
    bool linkMe = false;
    std::string defaultTracker;
    AdjustUrlStrategy urlStrategy = AdjustUrlStrategy::Default;
    double startDelay = 0;
    // This and the four info fields are signed 64-bit, so a number such as 4294967295, too large
    // for a 32-bit int, is held exactly.
    std::int64_t secretId = 0;
    std::int64_t info1 = 0;
    std::int64_t info2 = 0;
    std::int64_t info3 = 0;
    std::int64_t info4 = 0;
    bool preinstallTracking = false;
    std::string preinstallFilePath;
    bool playStoreKidsApp = false;
    bool iadInfoReading = true;
    bool adServicesInfoReading = true;
    bool idfaInfoReading = true;
    bool skAdNetworkHandling = true;

    // Works with a visitor that accepts Field both with and without a RemoteSetting. The method is
    // not const and passes the members themselves rather than copies, so a visitor can write to
    // them as well as read them.
    template <class V>
    void Describe(V& v) {
        using NimbraModule::RemoteSetting;
        // The remote fields share one parser choice and one flag, so only the key differs from
        // line to line.
        auto remote = [](std::string_view key) { return RemoteSetting{key, NimbraModule::RemoteSettingParser::None, true}; };
        v.Field("androidAppToken", androidAppToken, remote("adjustAndroidToken"));
        v.Field("iosAppToken", iosAppToken, remote("adjustIosToken"));
        v.Field("deeplink", deeplink, remote("adjustDeeplink"));
        v.Field("AdjustLogLevel", AdjustLogLevel, remote("adjustLogLevel"));
        // The only field without a remote key: the environment comes from the asset or the
        // default, and a remote value has no key here to change it by.
        v.Field("Environment", Environment);
        v.Field("eventBuffering", eventBuffering, remote("adjustEventBuffering"));
        v.Field("sendInBackground", sendInBackground, remote("adjustSendInBackground"));
        v.Field("launchDeferredDeeplink", launchDeferredDeeplink, remote("adjustLaunchDeferredDeeplink"));
        v.Field("needsCost", needsCost, remote("adjustNeedsCost"));
        v.Field("coppaCompliant", coppaCompliant, remote("adjustCoppaCompliant"));
        v.Field("linkMe", linkMe, remote("adjustLinkMe"));
        v.Field("defaultTracker", defaultTracker, remote("adjustDefaultTracker"));
        v.Field("urlStrategy", urlStrategy, remote("adjustUrlStrategy"));
        v.Field("startDelay", startDelay, remote("adjustStartDelay"));
        v.Field("secretId", secretId, remote("adjustSecretId"));
        v.Field("info1", info1, remote("adjustInfo1"));
        v.Field("info2", info2, remote("adjustInfo2"));
        v.Field("info3", info3, remote("adjustInfo3"));
        v.Field("info4", info4, remote("adjustInfo4"));
        v.Field("preinstallTracking", preinstallTracking, remote("adjustPreinstallTracking"));
        v.Field("preinstallFilePath", preinstallFilePath, remote("adjustPreinstallFilePath"));
        v.Field("playStoreKidsApp", playStoreKidsApp, remote("adjustPlayStoreKidsApp"));
        v.Field("iadInfoReading", iadInfoReading, remote("adjustIadInfoReading"));
        v.Field("adServicesInfoReading", adServicesInfoReading, remote("adjustAdServicesInfoReading"));
        v.Field("idfaInfoReading", idfaInfoReading, remote("adjustIdfaInfoReading"));
        v.Field("skAdNetworkHandling", skAdNetworkHandling, remote("adjustSkAdNetworkHandling"));
    }
};

}  // namespace BrenmoorGames::TallioModule
