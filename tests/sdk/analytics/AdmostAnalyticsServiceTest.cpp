/*
 * Drives the Admost analytics service through its start by moving the bridge's state and the test
 * clock by hand. Start asks for readiness and stores the answer in result, so an empty result
 * means that the service has not reported yet. A bridge success settles the result at once, a
 * bridge failure leaves it open until the time-out, and a custom event sent early is held back and
 * then turned down.
 */
#include "sdk/analytics/AdmostAnalyticsService.h"

#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/analytics/AnalyticsTestWorld.h"
#include "sdk/core/bridges/BGAdmostBridge.h"
#include "sdk/core/runtime/TimeoutManager.h"

using namespace BrenmoorGames::TallioModule;
using BrenmoorGames::Toolkin::BGAdmostBridge;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class AdmostAnalyticsServiceTest : public analyticstest::AnalyticsTest {
protected:
    AdmostAnalyticsService& Service() { return AdmostAnalyticsService::Instance(); }
    void Start() {
        AdmostAnalyticsService::Inject();
        Service().Initialize();
        Service().WhenReady([this](InitializationResult r) { result = r; });
    }
    // Empty until the service reports, which lets a test tell "not yet" from a failure.
    std::optional<InitializationResult> result;
};

TEST_F(AdmostAnalyticsServiceTest, InitializesWithTheBridge) {
    Start();
    EXPECT_FALSE(result);
    BGAdmostBridge::Instance().SetState(InitializationResult::Initialized);
    EXPECT_EQ(result, InitializationResult::Initialized);
    // Passes the default time-out after the success; result must keep its value.
    sdk.Advance(BrenmoorGames::Toolkin::TimeoutManager::DefaultTimeout + 1);
    EXPECT_EQ(result, InitializationResult::Initialized) << "the time-out no longer counts";
}

TEST_F(AdmostAnalyticsServiceTest, AFailedBridgeLeavesTheDecisionToTheTimeout) {
    Start();
    BGAdmostBridge::Instance().SetState(InitializationResult::FailedToInitialize);
    EXPECT_FALSE(result);
    sdk.Advance(BrenmoorGames::Toolkin::TimeoutManager::DefaultTimeout + 1);
    EXPECT_EQ(result, InitializationResult::FailedToInitialize);
    EXPECT_THAT(Lines(AdmostAnalyticsService::kTag), Contains("Initialized with failure. Reason: Timeout"));
}

TEST_F(AdmostAnalyticsServiceTest, CustomEventsWaitAndAreThenRefused) {
    Start();
    Service().SendCustom("LevelEvent");
    EXPECT_THAT(Lines(AdmostAnalyticsService::kTag), Contains("SendCustom will be invoked after successful initialization"));
    BGAdmostBridge::Instance().SetState(InitializationResult::Initialized);
    // Taken after the bridge is up, so it holds both the refusal and the line about the held call.
    // Contains leaves their order unchecked.
    const auto lines = Lines(AdmostAnalyticsService::kTag);
    EXPECT_THAT(lines, Contains("Sending custom events is not available"));
    EXPECT_THAT(lines, Contains("SendCustom invoked after successful initialization"));
}

}  // namespace
