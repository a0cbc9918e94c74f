/*
 * Keeps each setting as a public field with a default, which a visitor passed to Describe() can
 * read or fill under its asset name. The accessors compute their answers from the Android fields
 * on each call, so a field changed later shows in the next answer. Optional features have no
 * switch of their own: a blank fast id turns off the second unit, and a timeout or force-switch
 * interval guarded by a predicate is off at zero or below. Ids come out of the interface getters
 * as stored, while the fast id getters trim them.
 */
#pragma once
// The mediation service's configuration asset, packaged at
// "Config/ApplovinMediationServiceConfig": SDK key, ad unit ids, the multi-unit and banner
// tuning values, and the privacy and SDK switches. Platform values exist for Android and
// iOS; this build reads the Android group.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "sdk/ads/module/IMediationServiceConfig.h"
#include "sdk/ads/outside/AdViewPosition.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::TovaloModule {

/// A unit id the service cannot use as configured: `field` is the asset's member.
struct AdUnitIdProblem {
    // True for a unit shared by two formats; false for a missing unit or a fast id that repeats
    // the main one.
    bool error;  // else a warning
    // Spelled as in Describe(), for example "_androidMrecAdUnitID", so a message can be traced to
    // the asset entry.
    std::string field;
    std::string message;
};

class ApplovinMediationServiceConfig final : public IMediationServiceConfig {
public:
    std::string _maxSdkKey;
    std::string _androidBannerAdUnitID;
    // Has no leading underscore, unlike the interstitial and rewarded fast ids; the name given to
    // Describe() is spelled the same way.
    std::string androidFastBannerAdUnitId;
    // Zero or less switches the timeout off through FastBannerTimeoutEnabled().
    float androidFastBannerTimeout = 5;
    AdViewPosition androidBannerPlacement = AdViewPosition::BottomCenter;
    int androidBannerVerticalOffset = 0;
    std::string _androidInterstitialAdUnitID;
    std::string _androidFastInterstitialAdUnitId;
    // Zero or less makes UseFirstInterstitialTimeout() false.
    float _androidFirstInterstitialTimeout = 10;
    // Zero or less makes InterstitialForceSwitchEnabled() false; the rewarded video interval
    // follows the same rule with a default twice as long.
    float _androidInterstitialForceSwitchInterval = 60;
    std::string _androidRewardedVideoAdUnitID;
    std::string _androidFastRewardedVideoAdUnitId;
    float _androidFirstRewardedVideoTimeout = 10;
    float _androidRewardedVideoForceSwitchInterval = 120;
    std::string _androidAppOpenAdUnitID;
    std::string _androidMrecAdUnitID;
    // The iOS group mirrors the Android one field for field, with the same defaults. No accessor
    // in this class reads it, but Describe() still visits it, so one asset can carry both
    // platforms. A setting added to one group needs its twin here and in Describe().
    std::string _iosBannerAdUnitID;
    std::string iosFastBannerAdUnitId;
    float iosFastBannerTimeout = 5;
    AdViewPosition iosBannerPlacement = AdViewPosition::BottomCenter;
    int iosBannerVerticalOffset = 0;
    std::string _iosInterstitialAdUnitID;
    std::string _iosFastInterstitialAdUnitId;
    float _iosFirstInterstitialTimeout = 10;
    float _iosInterstitialForceSwitchInterval = 60;
    std::string _iosRewardedVideoAdUnitID;
    std::string _iosFastRewardedVideoAdUnitId;
    float _iosFirstRewardedVideoTimeout = 10;
    float _iosRewardedVideoForceSwitchInterval = 120;
    std::string _iosAppOpenAdUnitID;
    std::string _iosMrecAdUnitID;
    // These three banner intervals have no platform variants, and unlike the full-screen intervals
    // they have no predicate here that treats zero as off.
    float bannerInitialPollDelay = 5;
    float bannerRevenuePollInterval = 10;
    float bannerForceSwitchInterval = 20;
    bool _isForChildren = false;
    bool MuteAudio = true;
    bool VerboseLogging = false;
    bool AdaptiveBanner = true;
    engine::Color BannerBackgroundColor{1, 1, 1, 1};
    bool SetAdjustIdAsUserId = true;

    // The getters from here to MrecID() return the text untrimmed. Trim before comparing ids, as
    // UnitIdProblems() does, or stray spaces make equal units look different.
    std::string ApplicationID() const override { return _maxSdkKey; }
    std::string BannerID() const override { return _androidBannerAdUnitID; }
    std::string InterstitialID() const override { return _androidInterstitialAdUnitID; }
    std::string RewardedVideoID() const override { return _androidRewardedVideoAdUnitID; }
    std::string AppOpenID() const override { return _androidAppOpenAdUnitID; }
    std::string MrecID() const override { return _androidMrecAdUnitID; }
    bool IsChildApp() const override { return _isForChildren; }

    /// Trimmed; empty when blank.
    std::string FastBannerId() const;
    std::string FastInterstitialId() const;
    std::string FastRewardedVideoId() const;

    // Tests the trimmed id, so a field holding only spaces means no fast banner.
    bool UseFastBanner() const { return !FastBannerId().empty(); }
    // Follows from the fast id alone, so it is also true when that id repeats the main one and
    // BannerAdUnitIds() returns a single entry.
    bool UseBannerRevenueOptimization() const { return UseFastBanner(); }
    bool FastBannerTimeoutEnabled() const { return FastBannerTimeout() > 0; }
    /// The fast unit first when there is one, then the main unit; duplicates removed.
    std::vector<std::string> BannerAdUnitIds() const;

    // Says only that a fast id is present. It stays true when that id equals the main one, so ask
    // FastInterstitialIsMain() as well before treating the two as separate units.
    bool UseInterstitialRevenueOptimization() const { return !FastInterstitialId().empty(); }
    bool UseFirstInterstitialTimeout() const { return FirstInterstitialTimeout() > 0; }
    bool InterstitialForceSwitchEnabled() const { return InterstitialForceSwitchInterval() > 0; }
    /// The fast unit first when there is one, then the main unit as stored; duplicates kept.
    std::vector<std::string> InterstitialAdUnitIds() const;

    /// The fast id names the main unit again: one unit serves, or every callback would come
    /// twice and every impression would be counted twice.
    bool FastInterstitialIsMain() const;
    // The same rule as for interstitials: false without a fast id, otherwise a comparison of the
    // trimmed ids.
    bool FastRewardedVideoIsMain() const;

    bool UseRewardedVideoRevenueOptimization() const { return !FastRewardedVideoId().empty(); }
    bool UseFirstRewardedVideoTimeout() const { return FirstRewardedVideoTimeout() > 0; }
    bool RewardedVideoForceSwitchEnabled() const { return RewardedVideoForceSwitchInterval() > 0; }
    // Built like the interstitial list: fast id trimmed, main id as stored, and a repeated id
    // kept, so the caller has to check FastRewardedVideoIsMain().
    std::vector<std::string> RewardedVideoAdUnitIds() const;

    /// Formats without a unit, a unit shared by two formats, a fast id equal to its main id.
    std::vector<AdUnitIdProblem> UnitIdProblems() const;

    // From here on the accessors hide the platform choice: callers use neutral names, and reading
    // another group means changing these bodies together with the id getters above.
    float BannerInitialPollDelay() const { return bannerInitialPollDelay; }
    float BannerRevenuePollInterval() const { return bannerRevenuePollInterval; }
    float BannerForceSwitchInterval() const { return bannerForceSwitchInterval; }
    AdViewPosition BannerPlacement() const { return androidBannerPlacement; }
    int BannerVerticalOffset() const { return androidBannerVerticalOffset; }
    float FastBannerTimeout() const { return androidFastBannerTimeout; }
    float FirstInterstitialTimeout() const { return _androidFirstInterstitialTimeout; }
    float InterstitialForceSwitchInterval() const { return _androidInterstitialForceSwitchInterval; }
    float FirstRewardedVideoTimeout() const { return _androidFirstRewardedVideoTimeout; }
    float RewardedVideoForceSwitchInterval() const { return _androidRewardedVideoForceSwitchInterval; }

    // Passes each field by non-const reference, so the same list serves a visitor that reads
    // values and one that writes them. The first string is the asset's name for the field;
    // renaming it would detach values already stored under it. A RemoteSetting adds a separate
    // remote key. A field left out here keeps its default whatever the asset says.
    template <class V>
    void Describe(V& v) {
        using NimbraModule::RemoteSetting;
        // The SDK key and the ad unit ids carry no remote key, on either platform.
        v.Field("_maxSdkKey", _maxSdkKey);
        v.Field("_androidBannerAdUnitID", _androidBannerAdUnitID);
        v.Field("androidFastBannerAdUnitId", androidFastBannerAdUnitId);
        v.Field("androidFastBannerTimeout", androidFastBannerTimeout, RemoteSetting{"androidFastBannerTimeout"});
        v.Field("androidBannerPlacement", androidBannerPlacement, RemoteSetting{"androidBannerPlacement"});
        v.Field("androidBannerVerticalOffset", androidBannerVerticalOffset, RemoteSetting{"androidBannerVerticalOffset"});
        v.Field("_androidInterstitialAdUnitID", _androidInterstitialAdUnitID);
        v.Field("_androidFastInterstitialAdUnitId", _androidFastInterstitialAdUnitId);
        // Remote keys drop the leading underscore of the asset name, so the two strings must not
        // be unified.
        v.Field("_androidFirstInterstitialTimeout", _androidFirstInterstitialTimeout,
                RemoteSetting{"androidFirstInterstitialTimeout"});
        v.Field("_androidInterstitialForceSwitchInterval", _androidInterstitialForceSwitchInterval,
                RemoteSetting{"androidInterstitialForceSwitchInterval"});
        v.Field("_androidRewardedVideoAdUnitID", _androidRewardedVideoAdUnitID);
        v.Field("_androidFastRewardedVideoAdUnitId", _androidFastRewardedVideoAdUnitId);
        v.Field("_androidFirstRewardedVideoTimeout", _androidFirstRewardedVideoTimeout,
                RemoteSetting{"androidFirstRewardedVideoTimeout"});
        v.Field("_androidRewardedVideoForceSwitchInterval", _androidRewardedVideoForceSwitchInterval,
                RemoteSetting{"androidRewardedVideoForceSwitchInterval"});
        v.Field("_androidAppOpenAdUnitID", _androidAppOpenAdUnitID);
        v.Field("_androidMrecAdUnitID", _androidMrecAdUnitID);
        v.Field("_iosBannerAdUnitID", _iosBannerAdUnitID);
        v.Field("iosFastBannerAdUnitId", iosFastBannerAdUnitId);
        v.Field("iosFastBannerTimeout", iosFastBannerTimeout, RemoteSetting{"iosFastBannerTimeout"});
        v.Field("iosBannerPlacement", iosBannerPlacement, RemoteSetting{"iosBannerPlacement"});
        v.Field("iosBannerVerticalOffset", iosBannerVerticalOffset, RemoteSetting{"iosBannerVerticalOffset"});
        v.Field("_iosInterstitialAdUnitID", _iosInterstitialAdUnitID);
        v.Field("_iosFastInterstitialAdUnitId", _iosFastInterstitialAdUnitId);
        v.Field("_iosFirstInterstitialTimeout", _iosFirstInterstitialTimeout, RemoteSetting{"iosFirstInterstitialTimeout"});
        v.Field("_iosInterstitialForceSwitchInterval", _iosInterstitialForceSwitchInterval,
                RemoteSetting{"iosInterstitialForceSwitchInterval"});
        v.Field("_iosRewardedVideoAdUnitID", _iosRewardedVideoAdUnitID);
        v.Field("_iosFastRewardedVideoAdUnitId", _iosFastRewardedVideoAdUnitId);
        v.Field("_iosFirstRewardedVideoTimeout", _iosFirstRewardedVideoTimeout,
                RemoteSetting{"iosFirstRewardedVideoTimeout"});
        v.Field("_iosRewardedVideoForceSwitchInterval", _iosRewardedVideoForceSwitchInterval,
                RemoteSetting{"iosRewardedVideoForceSwitchInterval"});
        v.Field("_iosAppOpenAdUnitID", _iosAppOpenAdUnitID);
        v.Field("_iosMrecAdUnitID", _iosMrecAdUnitID);
        v.Field("bannerInitialPollDelay", bannerInitialPollDelay, RemoteSetting{"bannerInitialPollDelay"});
        v.Field("bannerRevenuePollInterval", bannerRevenuePollInterval, RemoteSetting{"bannerRevenuePollInterval"});
        v.Field("bannerForceSwitchInterval", bannerForceSwitchInterval, RemoteSetting{"bannerForceSwitchInterval"});
        // The child flag, audio, logging and background colour have no remote key either.
        v.Field("_isForChildren", _isForChildren);
        v.Field("MuteAudio", MuteAudio);
        v.Field("VerboseLogging", VerboseLogging);
        // Here and for SetAdjustIdAsUserId the remote key is a different name altogether, not the
        // field's name in another spelling.
        v.Field("AdaptiveBanner", AdaptiveBanner, RemoteSetting{"adaptiveBannerEnabled"});
        v.Field("BannerBackgroundColor", BannerBackgroundColor);
        v.Field("SetAdjustIdAsUserId", SetAdjustIdAsUserId, RemoteSetting{"setAdjustIdAsApplovinUserId"});
    }
};

}  // namespace BrenmoorGames::TovaloModule
