/*
 * Checks how the config turns its Android ad unit ids, timeouts and intervals into unit lists and
 * on/off answers. Each test sets public fields on a fresh config and reads the derived values
 * straight back, so no SDK, launch or frame stepping is involved.
 */
#include "sdk/ads/mediation/ApplovinMediationServiceConfig.h"

#include <gtest/gtest.h>

using BrenmoorGames::TovaloModule::ApplovinMediationServiceConfig;

namespace {

TEST(ApplovinMediationServiceConfigTest, FastUnitsLeadTheUnitListsAsEachFormatDeduplicatesOrNot) {
    struct Case {
        const char* fast;
        const char* main;
        std::vector<std::string> banners, interstitials;
        bool optimized;
    };
    // A blank fast id counts as absent and " fast " is trimmed. When fast and main are both
    // "main", the banner list keeps one entry but the interstitial list keeps two, and both fast
    // switches still read true.
    const Case cases[] = {
        {"", "main", {"main"}, {"main"}, false},
        {"  ", "main", {"main"}, {"main"}, false},
        {" fast ", "main", {"fast", "main"}, {"fast", "main"}, true},
        {"main", "main", {"main"}, {"main", "main"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("fast '") + c.fast + "'");
        ApplovinMediationServiceConfig config;
        config.androidFastBannerAdUnitId = c.fast;
        config._androidBannerAdUnitID = c.main;
        config._androidFastInterstitialAdUnitId = c.fast;
        config._androidInterstitialAdUnitID = c.main;
        EXPECT_EQ(config.BannerAdUnitIds(), c.banners);
        EXPECT_EQ(config.InterstitialAdUnitIds(), c.interstitials);
        EXPECT_EQ(config.UseInterstitialRevenueOptimization(), c.optimized);
        EXPECT_EQ(config.UseFastBanner(), c.optimized);
    }
}

TEST(ApplovinMediationServiceConfigTest, ZeroTimeoutsAndIntervalsTurnTheirFeaturesOff) {
    ApplovinMediationServiceConfig config;
    // The untouched defaults already turn these two features on, so the false answers further down
    // come from the zeros alone.
    EXPECT_TRUE(config.UseFirstInterstitialTimeout());
    EXPECT_TRUE(config.RewardedVideoForceSwitchEnabled());
    config._androidFirstInterstitialTimeout = 0;
    config._androidRewardedVideoForceSwitchInterval = 0;
    config.androidFastBannerTimeout = 0;
    EXPECT_FALSE(config.UseFirstInterstitialTimeout());
    EXPECT_FALSE(config.RewardedVideoForceSwitchEnabled());
    EXPECT_FALSE(config.FastBannerTimeoutEnabled());
}

}  // namespace
