/*
 * Brings ad formats into different states through a test SDK, prints the state table into a string
 * and checks it line by line. The config turns off automatic loading for banner, interstitial and
 * rewarded, so their loads are the ones the test makes itself.
 */
#include "tools/ads/AdStates.h"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"

using namespace adstest;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AdStatesTest, EachFormatGetsALineWithItsStateCapAndRetryAttempt) {
    AdsTestWorld ads(R"({"AutoLoadBannerAfterInit": false, "AutoLoadInterstitialAfterInit": false,
        "AutoLoadRewardedVideoAfterInit": false, "FirstInterstitialShowCap": 90})");
    // The end of the cap is printed as a time of day, so the clock is held at midnight: 00:00:00
    // plus the 90 s cap gives the 00:01:30 expected on the interstitial line.
    const HeldAdClock clock(std::chrono::sys_days{std::chrono::year{2026} / 5 / 2});
    ads.Launch();
    ads.FillInterstitial();
    Tovalo::RewardedVideo().Load();
    // The failed load ends the loading state and counts as the first retry, hence loading=no with
    // retry=1.
    ads.sdk.LoadFailed(FullScreenFormat::Rewarded, kRewardedUnit);
    ads.world.Step();
    std::ostringstream out;
    tools::PrintAdStates(out);
    const auto lines = LinesOf(out.str());
    ASSERT_EQ(lines.size(), 5u) << out.str();
    EXPECT_THAT(lines[0], StartsWith("banner        enabled=no  loaded=no"));
    EXPECT_THAT(lines[1], StartsWith("interstitial  enabled=yes loaded=yes loading=no  showing=no  cap=90s (until "
                                     "05/02/2026 00:01:30 UTC)"));
    EXPECT_THAT(lines[2], StartsWith("rewarded      enabled=yes loaded=no  loading=no "));
    EXPECT_THAT(lines[2], HasSubstr("retry=1"));
    EXPECT_THAT(lines[3], StartsWith("appopen"));
    EXPECT_THAT(lines[4], StartsWith("mrec"));
}

}  // namespace
