#include "sdk/consent/DataUsageConsentDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/consent/DataUsageConsentManager.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

namespace {
using namespace BrenmoorGames::ConsentModule;
using BrenmoorGames::Toolkin::DebugPanel;
using BrenmoorGames::Toolkin::DebugValue;
using ::testing::ElementsAre;

TEST(DataUsageConsentDebuggerTest, ShowsTheConsentStateAfterTheBaseEntriesAndItsButtonsSetTheStoredAnswer) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("DataUsageConsentConfig", R"({"AutoInitialize": true})");
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;
    DataUsageConsentManager::Instance().InitializeDebugger();
    sdk.Advance(5.1);
    EXPECT_THAT(panel.VisibleNames("DataUsageConsentManager"),
                ElementsAre("Enabled", "Ready", "State", "InitializationDuration", "UserConsent", "UserAdTracking",
                            "IsGDPRRequired", "IsCCPARequired", "GDPRFailure", "ExpandOptions"));
    EXPECT_EQ(panel.Find("DataUsageConsentManager", "UserConsent")->Read(), DebugValue{std::string("Unknown")});

    DataUsageConsentManager::ModuleDebugger().ExpandOptions();
    const struct {
        const char* button;
        int stored;
        const char* shown;
    } presses[] = {{"SetUserConsentToNo", 2, "No"}, {"SetUserConsentToYes", 1, "Yes"}, {"SetUserConsentToUnknown", 0, "Unknown"}};
    for (const auto& press : presses) {
        ASSERT_TRUE(panel.Find("DataUsageConsentManager", press.button)->Press()) << press.button;
        EXPECT_EQ(sdk.prefs().GetInt("userConsent", -1), press.stored) << press.button;
        EXPECT_EQ(panel.Find("DataUsageConsentManager", "UserConsent")->Read(), DebugValue{std::string(press.shown)});
    }
}

}  // namespace
