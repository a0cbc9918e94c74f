/*
 * Runs a scripted mediation SDK and checks which banner unit serves and when loads of the other
 * formats go out. A test builds its world from two configs, launches it, then mixes facade calls,
 * clock advances and SDK answers, and reads the recorded calls and log lines. With a separate fast
 * unit configured, the fast banner is current first and other loads are only remembered. A show
 * request or the time-out makes the multi banner current and releases them. Each SDK answer is
 * followed by a world step before its effect is checked.
 */
#include "sdk/ads/strategies/BusinessBannerAd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/ads/BannerTestConfigs.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

/// The banner and the interstitial load by themselves at start; nothing shows by itself.
constexpr const char* kBannerFirstConfig = R"({"AutoLoadBannerAfterInit": true, "AutoShowBannerAfterLoad": false,
    "AutoLoadInterstitialAfterInit": true, "AutoLoadRewardedVideoAfterInit": false,
    "AutoLoadInterstitialAfterClose": false, "AutoLoadRewardedVideoAfterClose": false})";

// Looks the banner up afresh on each call and dereferences it unchecked, so the tests call it only
// after Launch.
BusinessBannerAd& Business() { return *ApplovinMediationService::Instance().BusinessBanner(); }

}  // namespace

TEST(BusinessBannerAdTest, WithoutAFastUnitTheDefaultBannerServesAndNothingIsHeldBack) {
    AdsTestWorld ads(kBannerFirstConfig, BannerServiceConfig());
    ads.Launch();
    // Compares addresses, so it proves that the very same object serves, not just one with an
    // equal id.
    EXPECT_EQ(&Business().Current(), &Business().DefaultBanner());
    EXPECT_EQ(Business().FastBanner(), nullptr);
    EXPECT_THAT(ads.Calls("create BANNER"), ElementsAre("create BANNER banner-main at 7"));
    EXPECT_THAT(ads.Calls("load INTER"), ElementsAre("load INTER inter-main"));
}

TEST(BusinessBannerAdTest, TheFastBannerLoadsAloneUntilItIsShownThenTheMultiBannerTakesOver) {
    AdsTestWorld ads(kBannerFirstConfig, FastBannerServiceConfig());
    ads.Launch();
    ASSERT_NE(Business().FastBanner(), nullptr);
    EXPECT_EQ(&Business().Current(), Business().FastBanner());
    EXPECT_THAT(ads.Calls("create BANNER"), ElementsAre("create BANNER banner-fast at 7"));
    EXPECT_THAT(ads.Calls("load INTER"), IsEmpty());  // remembered only
    // A second request on top of the automatic one at start. Both collapse into the single load
    // expected after the show.
    Tovalo::Interstitial().Load();
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kFastBannerUnit, 0.002);
    ads.world.Step();

    // No step follows: the switch to the multi banner and the release of the remembered load both
    // happen inside Show.
    Tovalo::Banner().Show(std::string("home"));
    EXPECT_EQ(&Business().Current(), &Business().MultiBanner());
    EXPECT_THAT(ads.Calls("load INTER"), ElementsAre("load INTER inter-main"));
    // Every banner unit loads now; the fast one is loaded already.
    EXPECT_THAT(ads.Calls("create BANNER"),
                ElementsAre("create BANNER banner-fast at 7", "create BANNER banner-main at 7"));
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains("[BANNERBUSINESS] Unregister current banner (fast: true, multi: false, default: false)"));
    // The fast banner was showing: the multi banner's first fill shows it with the kept tag.
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kBannerUnit, 0.001);
    ads.world.Step();
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag),
                Contains("[BANNERBUSINESS] Show current banner (fast: false, multi: true, default: false)"));
    EXPECT_TRUE(Tovalo::Banner().IsShowing());
    // Advancing past the old time-out changes nothing more.
    ads.world.Advance(6);
    EXPECT_EQ(ads.Calls("load INTER").size(), 1u);
}

TEST(BusinessBannerAdTest, AFastBannerThatNeverFillsGivesWayAtItsTimeOut) {
    AdsTestWorld ads(kBannerFirstConfig, FastBannerServiceConfig());
    ads.Launch();
    // The two advances bracket the time-out: at 4.8 s nothing is released, at 4.8 + 0.4 = 5.2 s
    // everything is.
    ads.world.Advance(4.8);
    EXPECT_THAT(ads.Calls("load INTER"), IsEmpty());
    ads.world.Advance(0.4);
    EXPECT_THAT(ads.Lines(ApplovinMediationService::kTag), Contains("[BANNERBUSINESS] Fast banner timeout! Continue normally"));
    EXPECT_THAT(ads.Calls("load INTER"), ElementsAre("load INTER inter-main"));
    EXPECT_EQ(&Business().Current(), &Business().MultiBanner());
    // The fast unit, switched away from while loading, is not created twice; its late fill
    // is heard through the multi banner and shows nothing by itself.
    EXPECT_EQ(ads.Calls("create BANNER banner-fast").size(), 1u);
    int loaded = 0;
    Tovalo::Banner().Loaded.Add(engine::DelegateKey::Named(&loaded), [&] { ++loaded; });
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kFastBannerUnit, 0.002);
    ads.world.Step();
    EXPECT_EQ(loaded, 1);
    // FastBanner() still returns the unit after the switch, so one fill must both mark the unit
    // loaded and raise the facade's event once.
    EXPECT_TRUE(Business().FastBanner()->IsLoaded());
    EXPECT_FALSE(Tovalo::Banner().IsShowing());
    EXPECT_THAT(ads.Calls("show BANNER"), IsEmpty());
}

TEST(BusinessBannerAdTest, TheMrecAndTheRewardedVideoAreHeldBackToo) {
    AdsTestWorld ads(kBannerFirstConfig, FastBannerServiceConfig());
    ads.Launch();
    Tovalo::Mrec().Load();
    Tovalo::RewardedVideo().Load();
    EXPECT_THAT(ads.Calls("create MREC"), IsEmpty());
    EXPECT_THAT(ads.Calls("load REWARDED"), IsEmpty());
    ads.world.Advance(5.2);
    EXPECT_THAT(ads.Calls("create MREC"), ElementsAre("create MREC mrec-main at 3"));
    EXPECT_THAT(ads.Calls("load REWARDED"), ElementsAre("load REWARDED rewarded-main"));
}

// Zero turns the time-out off instead of letting it expire at once, so 60 s release nothing. The
// show comes before any fill: the request itself frees the interstitial, not a visible banner.
TEST(BusinessBannerAdTest, WithATimeOutOfZeroTheOtherFormatsWaitForTheFastBannerToShow) {
    AdsTestWorld ads(kBannerFirstConfig, FastBannerServiceConfig(R"("androidFastBannerTimeout": 0)"));
    ads.Launch();
    ads.world.Advance(60);
    EXPECT_THAT(ads.Calls("load INTER"), IsEmpty());
    Tovalo::Banner().Show(std::nullopt);
    EXPECT_THAT(ads.Calls("load INTER"), ElementsAre("load INTER inter-main"));
}

TEST(BusinessBannerAdTest, EqualFastAndMainIdsShareOneUnit) {
    // The fast id carries a trailing space, so ids must be trimmed before they are compared;
    // otherwise one unit would be treated as two.
    AdsTestWorld ads(kBannerFirstConfig,
                     BannerServiceConfig(R"("androidFastBannerAdUnitId": "banner-main ", "androidFastBannerTimeout": 5)"));
    ads.Launch();
    EXPECT_EQ(Business().FastBanner(), &Business().DefaultBanner());
    ASSERT_EQ(Business().MultiBanner().Banners().size(), 1u);
    EXPECT_EQ(Business().MultiBanner().Banners()[0], &Business().DefaultBanner());
    // Passing the time-out hands the same unit to the multi banner, which must not create it a
    // second time.
    ads.world.Advance(5.2);
    EXPECT_EQ(ads.Calls("create BANNER").size(), 1u);
}

TEST(BusinessBannerAdTest, DestroyReachesEachUnitOnceAndALaterLoadIsStillHeard) {
    AdsTestWorld ads(kBannerFirstConfig, FastBannerServiceConfig());
    ads.Launch();
    ads.world.Advance(5.2);  // multi banner: both units loading
    Tovalo::Banner().Destroy();
    // ElementsAre fixes both count and order: one destroy for each unit, the fast one first.
    EXPECT_THAT(ads.Calls("destroy"), ElementsAre("destroy BANNER banner-fast", "destroy BANNER banner-main"));
    EXPECT_TRUE(Tovalo::Banner().IsDestroyed());
    int loaded = 0;
    Tovalo::Banner().Loaded.Add(engine::DelegateKey::Named(&loaded), [&] { ++loaded; });
    Tovalo::Banner().Load();
    ads.sdk.ViewLoaded(AdViewFormat::Banner, kFastBannerUnit, 0.002);
    ads.world.Step();
    EXPECT_EQ(loaded, 1);
}
