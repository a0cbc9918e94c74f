/*
 * Launches the module with a scripted remote service and checks which settings end up in its
 * configuration. The map in the config file names a provider for each remote key, so the file must
 * be written and the provider registered before the launch.
 */
#include "sdk/ads/module/TovaloConfig.h"

#include <gtest/gtest.h>

#include "sdk/ads/AdsTestWorld.h"
#include "sdk/remoteconfig/ScriptedRemoteService.h"

using namespace adstest;
using BrenmoorGames::VaultryModule::Value;

namespace {

TEST(TovaloConfigTest, RemoteKeysOverrideTheAssetAndAJsonListReplacesTheWholeDefault) {
    AdsTestWorld ads;
    ads.world.WriteConfig("NimbraConfig", R"({"Enabled": true, "settingProviderMap": {"interstitialShowCap": "Scripted",
        "interstitialEcpmEventThresholds": "Scripted", "adsTestDevices": "Scripted", "adsEnabled": "Scripted",
        "androidFirstInterstitialTimeout": "Scripted"}})");
    nimbratest::ScriptedRemoteService provider;
    // The answers come in several types. A list travels as JSON text and is parsed on arrival, so
    // "[7, 3]" becomes the two thresholds 7 and 3 in that order, with nothing of the default list
    // kept.
    provider.answers = {{"interstitialShowCap", Value(std::int32_t{45})},
                        {"interstitialEcpmEventThresholds", Value(std::string("[7, 3]"))},
                        {"adsTestDevices", Value(std::string(R"(["team-phone"])"))},
                        {"adsEnabled", Value(true)},
                        {"androidFirstInterstitialTimeout", Value(2.5f)}};
    BrenmoorGames::NimbraModule::Nimbra::RegisterService("Scripted", provider);
    ads.Launch();
    const TovaloConfig& config = *Tovalo::Config();
    EXPECT_EQ(config.InterstitialShowCap, 45);
    EXPECT_EQ(config.InterstitialEcpmEventThresholds, (std::vector<int>{7, 3}));
    EXPECT_EQ(config.TestDeviceIds, (std::vector<std::string>{"team-phone"}));
    EXPECT_EQ(config.RewardedVideoEcpmEventThresholds, (std::vector<int>{100, 500, 1000}));  // not asked
    // This key ends up in the mediation service's own configuration and not in TovaloConfig.
    EXPECT_FLOAT_EQ(ApplovinMediationService::Configuration().FirstInterstitialTimeout(), 2.5f);
}

}  // namespace
