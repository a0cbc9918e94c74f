/*
 * Presses Notara's debug buttons and compares the log with what the module and the device hold.
 * Two notifications are scheduled through the module, then one is removed from the scripted device
 * alone, so the two sides disagree. Logging shows the module's list, validating asks the device,
 * and cancelling must empty both.
 */
#include "sdk/notifications/NotaraDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/notifications/Notara.h"
#include "sdk/notifications/ScriptedNotificationService.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

using namespace BrenmoorGames::NotaraModule;
using BrenmoorGames::Toolkin::DebugPanel;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

TEST(NotaraDebuggerTest, ButtonsLogWhatIsScheduledCheckItAgainstTheDeviceAndCancelEverything) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("NotaraConfig", R"({"Enabled": true})");
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;
    notaratest::ScriptedNotificationService device;
    notaratest::InstalledService installed(device);
    // A fixed clock makes the one-hour delay land at 11:00, whatever time the test is run.
    DeviceTime::SetNow(ParseLocalDateTime("2027-01-05 10:00").value());
    BrenmoorGames::NimbraModule::Nimbra::Instance().Initialize();
    Notara::Instance().Initialize();
    sdk.Step(2);
    for (int id : {4, 9}) {
        Notification notification;
        notification.Id = id;
        notification.Title = "t" + std::to_string(id);
        notification.DeliveryInterval = std::chrono::hours(1);
        Notara::ScheduleNotification(notification, true);
    }
    // The module's own list is untouched, so the log still counts two while validation gives False
    // for 9.
    device.scheduled.erase(9);  // the device dropped it by itself

    Notara::Instance().InitializeDebugger();
    sdk.Advance(5.1);
    Notara::ModuleDebugger().ExpandOptions();
    EXPECT_THAT(panel.VisibleNames("Notara"), IsSupersetOf({"LogScheduledNotifications", "ValidateNotifications",
                                                            "CancelAllScheduledNotifications"}));
    // Capturing starts after scheduling, because scheduling logs lines of its own and the list
    // below is compared in full.
    engine::PlatformLog::ScopedCapture log;
    ASSERT_TRUE(panel.Find("Notara", "LogScheduledNotifications")->Press());
    ASSERT_TRUE(panel.Find("Notara", "ValidateNotifications")->Press());
    EXPECT_THAT(sdktest::Lines(log, "Notara"),
                ElementsAre("Scheduled Notifications Count: 2", "ID: 4", "ID: 9", "4: True", "9: False"));
    // Number 9 is already gone from the device, and cancelling still has to clear it from the
    // module's list.
    ASSERT_TRUE(panel.Find("Notara", "CancelAllScheduledNotifications")->Press());
    EXPECT_TRUE(Notara::ScheduledNotifications().empty());
    EXPECT_TRUE(device.scheduled.empty());
}
