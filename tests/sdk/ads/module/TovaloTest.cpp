/*
 * Checks what the module does around a launch: it picks a mediation service, decides whether the
 * device belongs to a tester and starts the first loads. The service registered first stays in
 * use, and without one the module ends in a failed state. The tester check waits for an
 * advertising id from a source that must be set before the launch, and that answers on another
 * thread.
 */
#include "sdk/ads/module/Tovalo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/core/runtime/AdIdUtility.h"

using namespace adstest;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::Contains;

namespace {

/// Answers with its id on a thread of its own, as the Adjust SDK does.
class ThreadedAdIdSource final : public BrenmoorGames::Toolkin::IAdvertisingIdSource {
public:
    explicit ThreadedAdIdSource(std::string id) : id_(std::move(id)) {}
    // The utility holds a bare pointer to this source, so it is taken back before the object goes.
    ~ThreadedAdIdSource() override { BrenmoorGames::Toolkin::AdIdUtility::SetSource(nullptr); }
    // The callback runs on the new thread, but the join waits for it. The lambda may therefore
    // refer to the parameter and to this object, and the answer has been given when the request
    // returns.
    void RequestGoogleAdId(std::function<void(std::string)> onId) override { std::thread([&] { onId(id_); }).join(); }

private:
    std::string id_;
};

TEST(TovaloTest, TheTesterCheckGivesOneOfItsThreeMessagesAndOnlyAListedIdMakesATester) {
    struct Case {
        const char* id;
        const char* message;
        bool tester;
    };
    for (const Case& c : {Case{"", "Ad ID is invalid.", false}, Case{"team-phone", "Ad ID is in the testers list.", true},
                          Case{"stranger", "Ad ID isn't in the testers list.", false}}) {
        SCOPED_TRACE(c.id);
        AdsTestWorld ads(R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
            "AutoLoadRewardedVideoAfterInit": false, "TestDeviceIds": ["team-phone", ""]})");
        ThreadedAdIdSource source(c.id);
        BrenmoorGames::Toolkin::AdIdUtility::SetSource(&source);
        ads.Launch();
        // Gives the answer from the other thread frames in which to reach the module before the
        // log is read.
        ads.world.Step(2);
        EXPECT_THAT(ads.Lines(), Contains(c.message));
        EXPECT_EQ(Tovalo::IsTesterDevice(), c.tester);
    }
}

TEST(TovaloTest, WithoutAServiceTheModuleFailsAndTheFirstRegisteredServiceStays) {
    {
        // A bare SDK world registers no mediation service. The inner scope ends it before the ads
        // world below is built.
        sdktest::SdkTestWorld world;
        engine::PlatformLog::ScopedCapture capture;
        world.WriteConfig("TovaloConfig", "{}");
        Tovalo::Instance().Initialize();
        EXPECT_EQ(Tovalo::Instance().State().Value(), InitializationResult::FailedToInitialize);
        EXPECT_TRUE(capture.Contains("There isn't any tovalo service registered. Please import a tovalo service"));
    }
    AdsTestWorld ads;
    ads.Launch();
    ASSERT_EQ(Tovalo::Service(), &ApplovinMediationService::Instance());
    EXPECT_THAT(ads.Lines(), Contains("Registering Service: ApplovinMediationService"));
    // A complete service that reports itself ready, so being registered second is what keeps it
    // out. It returns the existing service's configuration because the interface asks for a
    // reference.
    struct OtherService : IMediationService {
        bool Ready() const override { return true; }
        void Initialize() override {}
        void WhenReady(ReadyCallback) override {}
        void OpenDebugMenu() override {}
        const IMediationServiceConfig& ServiceConfig() override { return ApplovinMediationService::Configuration(); }
        std::string TypeName() const override { return "Other"; }
        IAdPartialScreen* Banner() override { return nullptr; }
        IAdFullScreen* Interstitial() override { return nullptr; }
        IAdFullScreen* RewardedVideo() override { return nullptr; }
    } other;
    Tovalo::RegisterService(other);
    EXPECT_EQ(Tovalo::Service(), &ApplovinMediationService::Instance());
}

TEST(TovaloTest, AutomaticFirstLoadsFollowTheConfiguration) {
    AdsTestWorld ads(R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": true,
        "AutoLoadRewardedVideoAfterInit": false})");
    ads.Launch();
    // Compares the whole list of calls, so a banner or rewarded video load would fail the test as
    // well as a missing interstitial load.
    EXPECT_EQ(ads.sdk.calls, (std::vector<std::string>{"initialize", "load INTER inter-main"}));
    EXPECT_THAT(ads.Lines(), Contains("AutoLoadInterstitialAfterInit is enabled. Loading interstitial automatically."));
}

}  // namespace
