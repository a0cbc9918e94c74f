#include "sdk/rating/RatovaDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/rating/Ratova.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

using namespace BrenmoorGames::RatovaModule;
using BrenmoorGames::Toolkin::DebugPanel;
using BrenmoorGames::Toolkin::DebugValue;
using ::testing::ElementsAre;

TEST(RatovaDebuggerTest, ShowsAndSetsTheFlagAndRequestsAJudgementWhoseEndIsLogged) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("RatovaConfig", R"({"Enabled": true, "UseBiasedRequestAndroid": true, "MinimumStarsRequired": 3})");
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;
    Ratova::Instance().InitializeDebugger();
    sdk.Advance(5.1);
    Ratova::ModuleDebugger().ExpandOptions();
    EXPECT_THAT(panel.VisibleNames("Ratova"),
                ElementsAre("Enabled", "Ready", "State", "Initialize", "InitializationDuration", "CollapseOptions",
                            "DontAskAgain", "RequestJudgement", "UseBiasedRequest", "MinimumStarsRequired"));
    EXPECT_EQ(panel.Find("Ratova", "UseBiasedRequest")->Read(), DebugValue{true});
    EXPECT_EQ(panel.Find("Ratova", "MinimumStarsRequired")->Read(), DebugValue{3});
    auto flag = panel.Find("Ratova", "DontAskAgain");
    EXPECT_EQ(flag->Read(), DebugValue{false});
    EXPECT_TRUE(flag->Write(DebugValue{true}));
    EXPECT_EQ(sdk.prefs().GetInt(Ratova::kDontAskAgainKey, 0), 1);

    engine::PlatformLog::ScopedCapture log;
    ASSERT_TRUE(panel.Find("Ratova", "RequestJudgement")->Press());
    EXPECT_THAT(sdktest::Lines(log, Ratova::kTag), ::testing::Contains("Judgement Dismissed")) << "dismissed at once: the flag is set";
}
