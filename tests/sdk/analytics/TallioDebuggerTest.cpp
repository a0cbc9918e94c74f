#include "sdk/analytics/TallioDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/analytics/AdmostAnalyticsService.h"
#include "sdk/analytics/AnalyticsTestWorld.h"
#include "sdk/analytics/NullAnalyticsService.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/core/bridges/BGAdmostBridge.h"
#include "sdk/core/debugpanel/DebugPanel.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

using namespace BrenmoorGames::TallioModule;
using BrenmoorGames::Toolkin::DebugOptionKind;
using BrenmoorGames::Toolkin::DebugPanel;
using BrenmoorGames::Toolkin::DebugValue;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::IsSupersetOf;

namespace {

class TallioDebuggerTest : public analyticstest::AnalyticsTest {};

TEST_F(TallioDebuggerTest, ShowsEachServicesReadyFlagReadOnlyAmongTheRequiredEntries) {
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;
    AdmostAnalyticsService::Inject();
    NullEngineAnalyticsService::Inject();
    Tallio::Instance().InitializeDebugger();
    sdk.Advance(5.1);
    EXPECT_THAT(panel.VisibleNames("Tallio"), IsSupersetOf({"AdmostAnalyticsService", "NullEngineAnalyticsService"}))
        << "visible without expanding";
    auto admostView = panel.Find("Tallio", "AdmostAnalyticsService");
    EXPECT_EQ(admostView->kind(), DebugOptionKind::Bool);
    EXPECT_EQ(admostView->Read(), DebugValue{false});
    EXPECT_FALSE(admostView->Write(DebugValue{true}));

    AdmostAnalyticsService::Instance().Initialize();
    BrenmoorGames::Toolkin::BGAdmostBridge::Instance().SetState(InitializationResult::Initialized);
    EXPECT_EQ(admostView->Read(), DebugValue{true});
    EXPECT_EQ(panel.Find("Tallio", "NullEngineAnalyticsService")->Read(), DebugValue{false});
}

}  // namespace
