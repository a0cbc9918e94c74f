/*
 * Plays rewarded videos through a scripted SDK and counts which of the caller's two callbacks runs
 * and what the facade's events report. The reward callback decides the outcome: if it comes before
 * the hidden callback the show counts as watched, otherwise as aborted. Both the reward and the
 * callbacks belong to one show and must be gone before the next.
 */
#include "sdk/ads/module/RewardedVideoAd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"

using namespace adstest;
using ::testing::ElementsAre;

namespace {

struct Outcome {
    int watched = 0, aborted = 0;
    std::vector<bool> closed;
    int failedToShow = 0;
    Outcome() {
        // The handlers and their key hold this object's address, so an Outcome must not be copied
        // or moved once it is built.
        Tovalo::RewardedVideo().Closed.Add(engine::DelegateKey::Named(this), [this](bool r) { closed.push_back(r); });
        Tovalo::RewardedVideo().FailedToShow.Add(engine::DelegateKey::Named(this), [this] { ++failedToShow; });
    }
    void Show() {
        Tovalo::RewardedVideo().Show([this] { ++watched; }, [this] { ++aborted; }, "hint");
    }
};

TEST(RewardedVideoAdTest, AVideoWatchedToTheEndRaisesSuccessOnceAndOneClosedEarlyRaisesTheAbort) {
    struct Case {
        const char* name;
        bool rewarded;
        int watched, aborted;
    };
    for (const Case& c : {Case{"watched", true, 1, 0}, Case{"closed early", false, 0, 1}}) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        ads.Launch();
        ads.FillRewarded();
        Outcome outcome;
        outcome.Show();
        ads.sdk.Displayed(FullScreenFormat::Rewarded, kRewardedUnit);
        // The reward has to arrive before the hidden callback, since the close settles whether the
        // video was watched.
        if (c.rewarded) ads.sdk.Rewarded(kRewardedUnit);
        ads.sdk.Hidden(FullScreenFormat::Rewarded, kRewardedUnit);
        // The SDK repeating its hidden callback does not pay twice.
        ads.sdk.Hidden(FullScreenFormat::Rewarded, kRewardedUnit);
        ads.world.Step();
        EXPECT_EQ(outcome.watched, c.watched);
        EXPECT_EQ(outcome.aborted, c.aborted);
        // The repeated hidden callback does raise Closed again, but with false: the first close
        // used up the reward. The caller's callbacks were cleared as well, so neither count goes
        // to 2.
        EXPECT_THAT(outcome.closed, ElementsAre(c.rewarded, false));
        EXPECT_FALSE(Tovalo::RewardedVideo().IsShowing());
        EXPECT_FALSE(Tovalo::RewardedVideo().HasCallbacks());
    }
}

TEST(RewardedVideoAdTest, TheNextShowStartsWithoutTheRewardOfTheLastOne) {
    AdsTestWorld ads;
    ads.Launch();
    ads.FillRewarded();
    Outcome outcome;
    outcome.Show();
    ads.sdk.Displayed(FullScreenFormat::Rewarded, kRewardedUnit);
    ads.sdk.Rewarded(kRewardedUnit);
    ads.sdk.Hidden(FullScreenFormat::Rewarded, kRewardedUnit);
    ads.world.Step();
    ads.FillRewarded();
    outcome.Show();
    ads.sdk.Displayed(FullScreenFormat::Rewarded, kRewardedUnit);
    ads.sdk.Hidden(FullScreenFormat::Rewarded, kRewardedUnit);
    ads.world.Step();
    // The first show was rewarded and the second was not. A reward left over from the first would
    // give 2 watched and 0 aborted.
    EXPECT_EQ(outcome.watched, 1);
    EXPECT_EQ(outcome.aborted, 1);
    EXPECT_THAT(outcome.closed, ElementsAre(true, false));
}

TEST(RewardedVideoAdTest, AShowFailureAbortsClearsTheCallbacksAndReloadsWhenConfigured) {
    AdsTestWorld ads(R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
        "AutoLoadRewardedVideoAfterInit": false, "AutoLoadRewardedVideoAfterClose": true})");
    ads.Launch();
    Outcome outcome;
    outcome.Show();
    ads.sdk.DisplayFailed(FullScreenFormat::Rewarded, kRewardedUnit);
    ads.world.Step();
    EXPECT_EQ(outcome.aborted, 1);
    EXPECT_EQ(outcome.failedToShow, 1);
    EXPECT_FALSE(Tovalo::RewardedVideo().HasCallbacks());
    // No ad was filled in this test, so the one load is the reload that follows the failure.
    EXPECT_EQ(ads.Calls("load REWARDED").size(), 1u);
    EXPECT_EQ(ads.Calls("show REWARDED"), std::vector<std::string>{"show REWARDED rewarded-main hint"});
}

}  // namespace
