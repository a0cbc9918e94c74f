/*
 * Gives each test fresh doubles, which the constructor installs in the static slots of the
 * services and the destructor takes out again. Derived fixtures then inject and start the service
 * they need, raise callbacks on the doubles, call Flush, and compare recorded calls or captured
 * log lines.
 */
#pragma once
// The SDK test world with Tallio's configurations packaged, the main-thread dispatcher up
// and the scripted SDKs handed to the services.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/analytics/AdjustAnalyticsService.h"
#include "sdk/analytics/FirebaseAnalyticsService.h"
#include "sdk/analytics/AnalyticsDoubles.h"
#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace analyticstest {

// Expected tokens across the tests come from here: LevelEvent is level_event for Firebase and
// lvl001 for Adjust. Changing an entry means changing those expectations too.
inline constexpr const char* kTestCatalogue = R"({"events": {
    "LevelEvent": {"token": "level_event", "_adjustToken": "lvl001"},
    "iosOverride": {"token": "ios_override", "_adjustToken": "andr01", "_overrideAdjustTokenForIOS": true,
                    "_adjustTokenIOS": "ios001"},
    "onDeeplink": {"token": "on_deeplink", "_adjustToken": "deep01"}}})";

class AnalyticsTest : public ::testing::Test {
protected:
    // Everything is written and installed before a service starts. A test that needs another
    // configuration writes it again under the same name before its own start.
    AnalyticsTest() {
        sdk.WriteConfig("NimbraConfig", R"({"Enabled": true})");
        sdk.WriteConfig("TallioConfig", kTestCatalogue);
        sdk.WriteConfig("AdjustAnalyticsServiceConfig", R"({"androidAppToken": "apptoken1234", "deeplink": true})");
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        BrenmoorGames::TallioModule::AdjustAnalyticsService::UseSdk(&adjust, &messaging, &admost);
        BrenmoorGames::TallioModule::FirebaseAnalyticsService::UseSdk(&firebase);
    }
    // The threads are joined first, because they may still be using the doubles. The services hold
    // plain pointers to members about to be destroyed, so those are reset next, and the
    // process-wide launch URL is cleared for the next test.
    ~AnalyticsTest() override {
        adjust.threads.Join();
        messaging.threads.Join();
        BrenmoorGames::TallioModule::AdjustAnalyticsService::UseSdk(nullptr, nullptr, nullptr);
        BrenmoorGames::TallioModule::AdjustAnalyticsService::UseNotifications(nullptr);
        engine::Application::Get().SetLaunchURL("");
        BrenmoorGames::TallioModule::FirebaseAnalyticsService::UseSdk(nullptr);
    }

    /// Lets the SDK threads finish and the main thread run what they posted.
    void Flush() {
        // Joining before stepping matters: work posted after the Step would stay in the queue and
        // the assertions would miss it.
        adjust.threads.Join();
        messaging.threads.Join();
        sdk.Step(2);
    }
    std::vector<std::string> Lines(const std::string& tag) const { return sdktest::Lines(capture, tag); }

    // Declared first and so destroyed last, after the log capture and the doubles.
    sdktest::SdkTestWorld sdk;
    engine::PlatformLog::ScopedCapture capture;
    ScriptedAdjust adjust;
    ScriptedMessaging messaging;
    RecordingAdmostAttribution admost;
    RecordingFirebaseAnalytics firebase;
};

}  // namespace analyticstest
