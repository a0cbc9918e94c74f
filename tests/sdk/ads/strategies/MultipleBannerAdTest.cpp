#include "sdk/ads/strategies/MultipleBannerAd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/ads/BannerTestConfigs.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

/// A multi banner over "unit-a" and "unit-b": first poll after 5 s, then every 10 s, forced
/// switch after 15 s on screen (between two polls, so frame timing cannot decide it).
struct MultiBannerRig {
    AdsTestWorld ads{kQuietBannerTovaloConfig, BannerServiceConfig(R"("bannerForceSwitchInterval": 15)")};
    std::unique_ptr<UnitBannerRegistry> registry;
    std::unique_ptr<MultipleBannerAd> multi;

    MultiBannerRig() {
        ads.Launch();
        registry = std::make_unique<UnitBannerRegistry>(ads.sdk, ApplovinMediationService::Instance().Logger(),
                                                        ApplovinMediationService::Configuration());
        multi = std::make_unique<MultipleBannerAd>(*registry, std::vector<std::string>{"unit-a", " unit-b", "unit-a "},
                                                   std::vector<UnitBannerAd*>{}, ApplovinMediationService::Instance().Logger(),
                                                   ApplovinMediationService::Configuration());
        multi->Initialize();
    }
    UnitBannerAd& Unit(const char* id) { return registry->New(id); }
    void Fill(const char* id, double revenue) {
        ads.sdk.ViewLoaded(AdViewFormat::Banner, id, revenue);
        ads.world.Step();
    }
    /// The show and hide calls since the last look.
    std::vector<std::string> ShowsAndHides() {
        std::vector<std::string> out;
        for (std::size_t i = seen_; i < ads.sdk.calls.size(); ++i) {
            const std::string& call = ads.sdk.calls[i];
            if (call.starts_with("show BANNER") || call.starts_with("hide BANNER") || call.starts_with("placement"))
                out.push_back(call);
        }
        seen_ = ads.sdk.calls.size();
        return out;
    }

private:
    std::size_t seen_ = 0;
};

}  // namespace

TEST(MultipleBannerAdTest, DistinctTrimmedIdsInOrderAndTheFirstIsSelected) {
    MultiBannerRig rig;
    ASSERT_EQ(rig.multi->Banners().size(), 2u);
    EXPECT_EQ(rig.multi->Banners()[0]->AdUnitId(), "unit-a");
    EXPECT_EQ(rig.multi->Banners()[1]->AdUnitId(), "unit-b");
    EXPECT_EQ(rig.multi->Selected(), &rig.Unit("unit-a"));
    EXPECT_TRUE(rig.multi->Enabled());
    rig.multi->Load();
    EXPECT_EQ(rig.ads.Calls("create BANNER").size(), 2u);
}

TEST(MultipleBannerAdTest, TheBestPayingLoadedBannerTakesTheScreenWithTheLastTag) {
    MultiBannerRig rig;
    rig.multi->Load();
    rig.Fill("unit-a", 0.002);
    rig.Fill("unit-b", 0.005);
    rig.multi->Show(std::string("level"));
    EXPECT_THAT(rig.ShowsAndHides(), ElementsAre("placement BANNER unit-a level", "show BANNER unit-a"));
    rig.ads.world.Advance(4.9);
    EXPECT_THAT(rig.ShowsAndHides(), IsEmpty());
    rig.ads.world.Advance(0.2);
    EXPECT_EQ(rig.multi->Selected(), &rig.Unit("unit-b"));
    EXPECT_THAT(rig.ShowsAndHides(),
                ElementsAre("hide BANNER unit-a", "placement BANNER unit-b level", "show BANNER unit-b"));
    EXPECT_FALSE(rig.Unit("unit-a").IsShowing());
    EXPECT_THAT(rig.ads.Lines(ApplovinMediationService::kTag),
                Contains("[MULTIBANNERAD] Banner \"unit-a\" (was showing: true) will be switched with \"unit-b\""));
}

TEST(MultipleBannerAdTest, ABannerShownTooLongIsRotatedOutToTheOneShownLeastRecently) {
    MultiBannerRig rig;
    rig.multi->Load();
    rig.Fill("unit-a", 0.002);
    rig.Fill("unit-b", 0.005);
    rig.multi->Show(std::nullopt);
    rig.ads.world.Advance(5.1);  // unit-b takes over
    rig.ads.world.Advance(10);   // 10 s on screen: stays
    EXPECT_EQ(rig.multi->Selected(), &rig.Unit("unit-b"));
    rig.ShowsAndHides();
    rig.ads.world.Advance(10);  // 20 s: rotated out although it pays best
    EXPECT_EQ(rig.multi->Selected(), &rig.Unit("unit-a"));
    EXPECT_THAT(rig.ShowsAndHides(), ElementsAre("hide BANNER unit-b", "show BANNER unit-a"));
    rig.ads.world.Advance(10);  // the better payer comes back at the next poll
    EXPECT_EQ(rig.multi->Selected(), &rig.Unit("unit-b"));
}

TEST(MultipleBannerAdTest, AHiddenGroupSwitchesSilentlyAndNoLoadedBannerChangesNothing) {
    MultiBannerRig rig;
    rig.multi->Load();
    rig.ads.world.Advance(5.1);
    EXPECT_THAT(rig.ads.Lines(ApplovinMediationService::kTag), Contains("[MULTIBANNERAD] Empty selection, skip"));
    EXPECT_EQ(rig.multi->Selected(), &rig.Unit("unit-a"));
    // A member still loading is not a candidate.
    rig.Fill("unit-b", 0.001);
    rig.ShowsAndHides();
    rig.ads.world.Advance(10);
    EXPECT_EQ(rig.multi->Selected(), &rig.Unit("unit-b"));
    EXPECT_THAT(rig.ShowsAndHides(), IsEmpty());
    rig.multi->Show(std::nullopt);
    EXPECT_THAT(rig.ShowsAndHides(), ElementsAre("show BANNER unit-b"));
}

TEST(MultipleBannerAdTest, EveryMemberEventIsRaisedAgainAndHideAndDestroyReachAllMembers) {
    MultiBannerRig rig;
    int loaded = 0, destroyed = 0;
    rig.multi->Loaded.Add(engine::DelegateKey::Named(&loaded), [&] { ++loaded; });
    rig.multi->Destroyed.Add(engine::DelegateKey::Named(&destroyed), [&] { ++destroyed; });
    rig.multi->Load();
    rig.Fill("unit-a", 0.001);
    rig.Fill("unit-b", 0.001);  // not the selected one, still heard
    EXPECT_EQ(loaded, 2);
    rig.Unit("unit-a").Show(std::nullopt);
    rig.Unit("unit-b").Show(std::nullopt);
    rig.ShowsAndHides();
    rig.multi->Hide();
    EXPECT_THAT(rig.ShowsAndHides(), ElementsAre("hide BANNER unit-a", "hide BANNER unit-b"));
    rig.multi->Destroy();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(rig.multi->IsDestroyed());
}

TEST(MultipleBannerAdTest, ARoutineOutlivingItsGroupStopsAtItsNextWake) {
    MultiBannerRig rig;
    rig.multi.reset();
    rig.ads.world.Advance(30);
    EXPECT_THAT(rig.ads.Lines(ApplovinMediationService::kTag),
                ::testing::Not(Contains("[MULTIBANNERAD] Initial select ad call")));
}
