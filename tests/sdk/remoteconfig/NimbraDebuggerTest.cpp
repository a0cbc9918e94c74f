#include "sdk/remoteconfig/NimbraDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/remoteconfig/NimbraTestAssets.h"
#include "sdk/remoteconfig/ScriptedRemoteService.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

using namespace BrenmoorGames::NimbraModule;
using BrenmoorGames::Toolkin::DebugOptionKind;
using BrenmoorGames::Toolkin::DebugPanel;
using BrenmoorGames::Toolkin::DebugValue;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

TEST(NimbraDebuggerTest, ShowsEachProviderAndLogsTheDefaultsAndTheCache) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("NimbraConfig", nimbratest::kNimbraConfig);
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;

    nimbratest::ScriptedRemoteService ready, waiting(InitializationResult::Initialized, /*finishOnStart=*/false);
    ready.answers = {{"Count", 11}, {"On", false}, {"Thresholds", "[3]"}};
    Nimbra::RegisterService("Scripted", ready);
    Nimbra::RegisterService("Waiting", waiting);
    nimbratest::TunedConfig asset;
    Nimbra::RegisterConfig(&asset);
    Nimbra::Instance().Initialize();
    Nimbra::Instance().InitializeDebugger();
    sdk.Advance(5.1);
    // The providers show with the required entries, before the expand button.
    EXPECT_THAT(panel.VisibleNames("Nimbra"), ElementsAre("Enabled", "Ready", "State", "Initialize",
                                                          "InitializationDuration", "Scripted", "Waiting",
                                                          "ExpandOptions"));
    Nimbra::ModuleDebugger().ExpandOptions();
    EXPECT_THAT(panel.VisibleNames("Nimbra"), IsSupersetOf({"Log Default Variables", "Log Cached Variables"}));
    auto waitingView = panel.Find("Nimbra", "Waiting");
    EXPECT_EQ(waitingView->kind(), DebugOptionKind::Bool);
    EXPECT_EQ(waitingView->Read(), DebugValue{false});
    EXPECT_FALSE(waitingView->Write(DebugValue{true}));
    EXPECT_EQ(panel.Find("Nimbra", "Scripted")->Read(), DebugValue{true});

    waiting.Finish();
    engine::PlatformLog::ScopedCapture log;
    ASSERT_TRUE(panel.Find("Nimbra", "Log Default Variables")->Press());
    EXPECT_THAT(sdktest::Lines(log, "Nimbra"), IsSupersetOf({"Count = 5", "On = True", "Thresholds = [1,2]"}));
    engine::PlatformLog::ScopedCapture cacheLog;
    ASSERT_TRUE(panel.Find("Nimbra", "Log Cached Variables")->Press());
    EXPECT_THAT(sdktest::Lines(cacheLog, "Nimbra"), IsSupersetOf({"Count = 11", "On = False", "Thresholds = [3]"}));
}
