/*
 * Drives Gatlor's section of the debug panel through the panel itself: the configuration is
 * written first, the debugger is attached, and simulated time runs before the entries are looked
 * up. Values are read through the entries, and the store buttons are judged by the last address
 * the application was asked to open.
 */
#include "sdk/forceupdate/GatlorDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/forceupdate/Gatlor.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

using namespace BrenmoorGames::GatlorModule;
using BrenmoorGames::Toolkin::DebugPanel;
using BrenmoorGames::Toolkin::DebugValue;
using ::testing::ElementsAre;

TEST(GatlorDebuggerTest, ShowsTheModeAndMinimumAfterTheBaseEntriesAndOpensEitherStore) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("GatlorConfig", R"({"Enabled": true, "forceUpdate": true, "minimumVersion": "2.1",
        "appStoreLink": "https://apps.example.com/wrapling", "playStoreLink": "market://details?id=com.brenmoorgames.wrapling"})");
    // An empty opener keeps the presses below from starting a browser, while the requested address
    // is still recorded.
    engine::Application::Get().SetUrlOpener({});
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;
    Gatlor::Instance().InitializeDebugger();
    sdk.Advance(5.1);
    EXPECT_THAT(panel.VisibleNames("Gatlor"), ElementsAre("Enabled", "Ready", "State", "Initialize", "InitializationDuration",
                                                          "forceUpdate", "minimumVersion", "ExpandOptions"));
    EXPECT_EQ(panel.Find("Gatlor", "forceUpdate")->Read(), DebugValue{true});
    EXPECT_EQ(panel.Find("Gatlor", "minimumVersion")->Read(), DebugValue{std::string("2.1")});

    // The two store buttons are optional entries, so they can be pressed once the section is
    // expanded.
    Gatlor::ModuleDebugger().ExpandOptions();
    ASSERT_TRUE(panel.Find("Gatlor", "Open AppStore")->Press());
    EXPECT_EQ(engine::Application::Get().lastOpenedURL(), "https://apps.example.com/wrapling");
    ASSERT_TRUE(panel.Find("Gatlor", "Open PlayStore")->Press());
    EXPECT_EQ(engine::Application::Get().lastOpenedURL(), "https://play.google.com/store/apps/details?id=com.brenmoorgames.wrapling");
}
