/*
 * Checks how configuration assets are loaded and cached. Each test writes a JSON asset into its
 * SdkTestWorld and loads it by type. Repeated loads in one world share an instance, and a new
 * world starts again from its own asset.
 */
#include "sdk/core/runtime/BGUtility.h"

#include <optional>

#include <gtest/gtest.h>

#include "sdk/core/lifecycle/ProbeModule.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"

using BrenmoorGames::Toolkin::BGUtility;
using Config = sdktest::ProbeModuleConfig;

TEST(BGUtilityTest, EveryReaderSharesTheOneConfigurationInstance) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", R"({"enabled": true})");
    Config* boot = BGUtility::LoadConfig<Config>();
    ASSERT_NE(boot, nullptr);

    // Changes the object in memory while the asset still says true, so a reader that parsed the
    // file again would see the old value.
    boot->SetEnabled(false);  // as a remote setting writes it

    EXPECT_EQ(BGUtility::LoadConfig<Config>(), boot);
    EXPECT_EQ(sdktest::ProbeModule::Config(), boot);
    EXPECT_FALSE(sdktest::ProbeModule::Config()->Enabled());
}

TEST(BGUtilityTest, NothingIsLoadedBeforeAWorldRuns) {
    // A miss without a running world is not remembered, so the load further down succeeds.
    EXPECT_EQ(BGUtility::LoadConfig<Config>(), nullptr);
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", R"({"internetRequired": true})");
    Config* config = BGUtility::LoadConfig<Config>();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->InternetRequired());
}

TEST(BGUtilityTest, AMissingAssetStaysAbsent) {
    sdktest::SdkTestWorld sdk;
    EXPECT_EQ(BGUtility::LoadConfig<Config>(), nullptr);
    sdk.WriteConfig("ProbeModuleConfig", R"({"enabled": true})");
    // Inside a running world the miss is remembered, and an asset written afterwards goes unseen.
    EXPECT_EQ(BGUtility::LoadConfig<Config>(), nullptr);
}

TEST(BGUtilityTest, TheNextTestWorldReadsItsOwnAsset) {
    for (bool internetRequired : {true, false}) {
        SCOPED_TRACE(internetRequired);
        sdktest::SdkTestWorld sdk;
        // The second pass leaves the field out and expects false; a configuration kept from the
        // first world would still answer true.
        sdk.WriteConfig("ProbeModuleConfig", internetRequired ? R"({"internetRequired": true})" : "{}");
        ASSERT_NE(BGUtility::LoadConfig<Config>(), nullptr);
        EXPECT_EQ(BGUtility::LoadConfig<Config>()->InternetRequired(), internetRequired);
    }
}
