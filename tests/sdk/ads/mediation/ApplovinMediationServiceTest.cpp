/*
 * Launches the ads module on the AppLovin service with a scripted SDK and checks when that SDK is
 * started, what it is told and what is left after a failed start or a tear-down. The scripted SDK
 * records the calls it receives and posts callbacks, which are handled when the test steps the
 * world. Facade answers, SDK calls and log lines are then compared. Consent can be held open by a
 * test double, so the point at which the SDK starts is under the test's control.
 */
#include "sdk/ads/mediation/ApplovinMediationService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/core/bridges/BridgeLinks.h"

using namespace adstest;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

/// A consent module that settles when the test says.
class HeldConsent final : public BrenmoorGames::Toolkin::IConsentState {
public:
    bool yes = false;
    bool ready = false;
    // Only queues the callback, even if ready is already true, so a waiter added after Settle()
    // runs at the next Settle().
    void WhenReady(ReadyCallback callback) override { waiters_.push_back(std::move(callback)); }
    bool Ready() const override { return ready; }
    bool UserConsentYes() const override { return yes; }
    bool IsGDPRRequired() const override { return false; }
    bool IsCCPARequired() const override { return false; }
    void Settle() {
        ready = true;
        // ready is set before this loop, so waiters that ask see a settled state. The list is
        // swapped out first, so a callback that registers again goes into the fresh list and does
        // not disturb the iteration.
        for (auto& waiter : std::exchange(waiters_, {})) waiter(InitializationResult::Initialized);
    }

private:
    std::vector<ReadyCallback> waiters_;
};

// Links the consent double for one scope. Declare it after the HeldConsent it points to: it is
// then destroyed first and clears the link while that object is still alive.
struct ConsentLink {
    explicit ConsentLink(HeldConsent& consent) { BrenmoorGames::Toolkin::BridgeLinks::UseConsent(&consent); }
    ~ConsentLink() { BrenmoorGames::Toolkin::BridgeLinks::UseConsent(nullptr); }
};

TEST(ApplovinMediationServiceTest, WithoutAnSdkKeyTheSdkIsNeverStartedAndTheModuleFailsWithItsFacadesDisabled) {
    // The interstitial unit is configured, so the disabled facade below comes from the missing key
    // and not from a missing unit.
    AdsTestWorld ads(kQuietTovaloConfig, R"({"_androidInterstitialAdUnitID": "inter-main"})");
    ads.Launch();
    EXPECT_EQ(ApplovinMediationService::Instance().InitializationResult(), InitializationResult::FailedToInitialize);
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag), Contains("Application ID is invalid!"));
    EXPECT_THAT(ads.Lines(), Contains("ApplovinMediationService Service initialization failed."));
    EXPECT_THAT(ads.sdk.calls, IsEmpty());
    EXPECT_FALSE(Tovalo::Interstitial().Enabled());
    EXPECT_FALSE(Tovalo::Interstitial().IsLoaded());
}

TEST(ApplovinMediationServiceTest, TheSdkStartsOnlyOnceConsentIsSettledAndOnlyYesGivesConsent) {
    // Both answers must start the SDK. The answer changes only the hasUserConsent switch, never
    // whether "initialize" is called.
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        AdsTestWorld ads;
        HeldConsent consent;
        consent.yes = yes;
        ConsentLink link(consent);
        ads.Launch();
        EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                    Contains("DataUsageConsentManager is required for ApplovinMediationService. Will continue after "
                             "DataUsageConsentManager initialization"));
        // The key is handed over before consent is settled, yet the call list stays empty: setting
        // the key does not count as a start.
        EXPECT_EQ(ads.sdk.sdkKey, "key-1");
        EXPECT_THAT(ads.sdk.calls, IsEmpty());
        EXPECT_EQ(Tovalo::Interstitial().Enabled(), false);
        consent.Settle();
        ads.world.Step(2);
        EXPECT_THAT(ads.sdk.calls, ElementsAre("initialize"));
        EXPECT_EQ(ads.sdk.switches["hasUserConsent"], yes);
        EXPECT_EQ(ads.sdk.switches["muted"], true);
        EXPECT_EQ(ads.sdk.switches["ageRestricted"], false);
        EXPECT_TRUE(Tovalo::Interstitial().Enabled());
        EXPECT_TRUE(Tovalo::RewardedVideo().Enabled());
    }
}

TEST(ApplovinMediationServiceTest, AnUnsuccessfulSdkStartLeavesTheModuleFailedThoughTheAdObjectsExist) {
    AdsTestWorld ads;
    // The SDK answers its start with a failure. The ad objects exist by then, so the facade has to
    // stop Load() itself, and no load call may reach the SDK.
    ads.sdk.configuration.isSuccessfullyInitialized = false;
    ads.Launch();
    EXPECT_EQ(Tovalo::Instance().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_NE(ApplovinMediationService::Instance().Interstitial(), nullptr);
    Tovalo::Interstitial().Load();
    EXPECT_THAT(ads.Calls("load"), IsEmpty());
}

TEST(ApplovinMediationServiceTest, BadAdUnitIdsAreReportedAtStart) {
    // The two ids differ only by spaces, so the clash is found only if ids are trimmed before they
    // are compared. The config names no banner unit, and the fast interstitial id leads to the
    // multi ad line.
    AdsTestWorld ads(kQuietTovaloConfig, R"({"_maxSdkKey": "key-1", "_androidInterstitialAdUnitID": "shared",
        "_androidRewardedVideoAdUnitID": " shared ", "_androidFastInterstitialAdUnitId": "inter-fast"})");
    ads.Launch();
    const auto lines = ads.Lines(ApplovinMediationService::kTag);
    EXPECT_THAT(lines, Contains("Ad unit id shared is configured for both Interstitial and RewardedVideo"));
    EXPECT_THAT(lines, Contains("No Banner ad unit id is configured; the format stays disabled"));
    EXPECT_THAT(lines, Contains("[INTERBUSINESS] Select multi ad"));
}

TEST(ApplovinMediationServiceTest, CallbacksAfterTheSdkWasReplacedAreDroppedWithoutTouchingTheGoneAdObjects) {
    AdsTestWorld ads;
    ads.Launch();
    Tovalo::Interstitial().Load();
    ads.sdk.Loaded(FullScreenFormat::Interstitial, kInterUnit);  // posted, not yet handled
    // Replacing the SDK drops the subscriptions and the ad objects while the fill above is still
    // queued. The Step() below then delivers that fill, which must find no ad object to touch and
    // leave only a log line.
    ApplovinMediationService::UseSdk(nullptr);
    EXPECT_EQ(ads.sdk.Subscriptions(), 0u);
    ads.world.Step();
    EXPECT_EQ(ApplovinMediationService::Instance().Interstitial(), nullptr);
    EXPECT_FALSE(Tovalo::Interstitial().IsLoaded());
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains("Callback for ad unit inter-main arrived after tear-down; dropped"));
}

TEST(ApplovinMediationServiceTest, TheShowTagAndCustomDataReachTheSdk) {
    AdsTestWorld ads;
    ads.Launch();
    ads.FillInterstitial();
    Tovalo::Interstitial().Show("level_complete");
    EXPECT_THAT(ads.Calls("show"), ElementsAre("show INTER inter-main level_complete"));
    ASSERT_EQ(ads.sdk.customData.size(), 1u);
    // rfind with position 0 is a prefix test: the custom data must start with app_version, and the
    // rest is left open.
    EXPECT_EQ(ads.sdk.customData[0].rfind("{\"app_version\":", 0), 0u) << ads.sdk.customData[0];
}

}  // namespace
