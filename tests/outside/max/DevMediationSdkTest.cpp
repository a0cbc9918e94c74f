#include "outside/max/DevMediationSdk.h"

#include <gtest/gtest.h>

#include "outside/common/Recorded.h"

namespace {

using namespace BrenmoorGames::TovaloModule;

TEST(DevMediationSdkTest, InitializingAnswersTheProfilesConfigurationOnceOnTheSdkThreadAfterItsLatency) {
    outside::DevMediationSdk sdk({.latency = {0.03, 0},
                                  .initSuccess = false,
                                  .consentDialogState = ConsentDialogState::Applies,
                                  .countryCode = "TR"},
                                 std::mt19937_64(1));
    outsidetest::Recorded<SdkConfiguration> initialized;
    sdk.SubscribeSdkInitialized(initialized.Callback());
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(sdk.GetSdkConfiguration().countryCode, "");

    const auto asked = std::chrono::steady_clock::now();
    sdk.InitializeSdk();
    sdk.InitializeSdk();  // the SDK starts once
    const auto call = initialized.First();
    EXPECT_NE(call.thread, std::this_thread::get_id());
    EXPECT_GE(outsidetest::SecondsAfter(asked, call), 0.03);
    EXPECT_FALSE(call.value.isSuccessfullyInitialized);
    EXPECT_EQ(call.value.consentDialogState, ConsentDialogState::Applies);
    EXPECT_EQ(call.value.countryCode, "TR");
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.GetSdkConfiguration().countryCode, "TR");
    EXPECT_FALSE(initialized.WaitFor(2, std::chrono::milliseconds(60)));

    sdk.ShowMediationDebugger();
    EXPECT_EQ(sdk.mediationDebuggerShows(), 1);
}

TEST(DevMediationSdkTest, WithoutANetworkEveryLoadFailsWithNoFillToEverySubscriberOfThatFormatOnly) {
    outside::DevMediationSdk sdk({.loadLatency = {0.01, 0}}, std::mt19937_64(1));
    outsidetest::Recorded<std::pair<std::string, ErrorCode>> a, b, rewarded;
    auto failed = [](auto& recorded) {
        MediationSdk::FullScreenCallbacks callbacks;
        callbacks.onLoadFailed = [&recorded](const std::string& unit, const ErrorInfo& error) {
            recorded.Add({unit, error.code});
        };
        return callbacks;
    };
    sdk.Subscribe(FullScreenFormat::Interstitial, failed(a));
    sdk.Subscribe(FullScreenFormat::Interstitial, failed(b));
    sdk.Subscribe(FullScreenFormat::Rewarded, failed(rewarded));
    sdk.Load(FullScreenFormat::Interstitial, "inter-1");

    for (auto* recorded : {&a, &b}) {
        const auto call = recorded->First();
        EXPECT_EQ(call.value, std::pair(std::string("inter-1"), ErrorCode::NoFill));
        EXPECT_NE(call.thread, std::this_thread::get_id());
    }
    EXPECT_FALSE(rewarded.WaitFor(1, std::chrono::milliseconds(50)));
    EXPECT_FALSE(sdk.IsReady(FullScreenFormat::Interstitial, "inter-1"));
}

}  // namespace
