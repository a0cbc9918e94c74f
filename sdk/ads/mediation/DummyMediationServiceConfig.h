/*
 * Holds a scripted outcome for each format as plain fields, whose defaults make every step
 * succeed. DummyMediationService copies the values into its ad objects when it initializes, so
 * they must be chosen before that. Describe() exposes the same fields by name to a visitor.
 */
#pragma once
// What a simulated mediation service answers: its ids, whether each format loads and shows,
// whether rewarded videos reward, and how long loads take. For tests and offline trials;
// the program registers no simulated service.
#include <string>

#include "sdk/ads/module/IMediationServiceConfig.h"

namespace BrenmoorGames::TovaloModule {

class DummyMediationServiceConfig final : public IMediationServiceConfig {
public:
    std::string applicationID = "dummy";
    std::string bannerID;
    std::string interstitialID = "dummy-interstitial";
    std::string rewardedVideoID = "dummy-rewarded";
    std::string appOpenID = "dummy-appopen";
    std::string mrecID;
    bool isChildApp = false;
    // When false, the service still creates its ad objects and answers its waiters, but with
    // FailedToInitialize, and Ready() stays false.
    bool InitializeSuccessfully = true;
    // The banner and MREC values have no effect in DummyMediationService, which creates no objects
    // for those formats.
    bool LoadBannerSuccessfully = true;
    bool LoadInterstitialSuccessfully = true;
    bool LoadRewardedVideoSuccessfully = true;
    bool LoadAppOpenSuccessfully = true;
    bool LoadMrecSuccessfully = true;
    bool ShowBannerSuccessfully = true;
    bool ShowInterstitialSuccessfully = true;
    bool ShowRewardedVideoSuccessfully = true;
    bool ShowAppOpenSuccessfully = true;
    bool ShowMrecSuccessfully = true;
    // Read for rewarded videos only; the service passes a fixed true in this place for
    // interstitials and app-open ads.
    bool GiveRewardAfterRewardedVideo = true;
    // The delays are whole numbers, so a fraction of a second cannot be expressed; 0 is the
    // shortest sensible wait.
    int LoadBannerDelay = 3;  // seconds
    int LoadInterstitialDelay = 3;
    int LoadRewardedVideoDelay = 3;
    int LoadAppOpenDelay = 3;
    int LoadMrecDelay = 3;

    std::string ApplicationID() const override { return applicationID; }
    std::string BannerID() const override { return bannerID; }
    std::string InterstitialID() const override { return interstitialID; }
    std::string RewardedVideoID() const override { return rewardedVideoID; }
    std::string AppOpenID() const override { return appOpenID; }
    std::string MrecID() const override { return mrecID; }
    bool IsChildApp() const override { return isChildApp; }

    // Names start with a capital even where the field does not: interstitialID is visited as
    // "InterstitialID". No entry has a remote key, so a simulated outcome is set by the asset or
    // by code.
    template <class V>
    void Describe(V& v) {
        v.Field("ApplicationID", applicationID);
        v.Field("BannerID", bannerID);
        v.Field("InterstitialID", interstitialID);
        v.Field("RewardedVideoID", rewardedVideoID);
        v.Field("AppOpenID", appOpenID);
        v.Field("MrecID", mrecID);
        v.Field("IsChildApp", isChildApp);
        v.Field("InitializeSuccessfully", InitializeSuccessfully);
        v.Field("LoadBannerSuccessfully", LoadBannerSuccessfully);
        v.Field("LoadInterstitialSuccessfully", LoadInterstitialSuccessfully);
        v.Field("LoadRewardedVideoSuccessfully", LoadRewardedVideoSuccessfully);
        v.Field("LoadAppOpenSuccessfully", LoadAppOpenSuccessfully);
        v.Field("LoadMrecSuccessfully", LoadMrecSuccessfully);
        v.Field("ShowBannerSuccessfully", ShowBannerSuccessfully);
        v.Field("ShowInterstitialSuccessfully", ShowInterstitialSuccessfully);
        v.Field("ShowRewardedVideoSuccessfully", ShowRewardedVideoSuccessfully);
        v.Field("ShowAppOpenSuccessfully", ShowAppOpenSuccessfully);
        v.Field("ShowMrecSuccessfully", ShowMrecSuccessfully);
        v.Field("GiveRewardAfterRewardedVideo", GiveRewardAfterRewardedVideo);
        v.Field("LoadBannerDelay", LoadBannerDelay);
        v.Field("LoadInterstitialDelay", LoadInterstitialDelay);
        v.Field("LoadRewardedVideoDelay", LoadRewardedVideoDelay);
        v.Field("LoadAppOpenDelay", LoadAppOpenDelay);
        v.Field("LoadMrecDelay", LoadMrecDelay);
    }
};

}  // namespace BrenmoorGames::TovaloModule
