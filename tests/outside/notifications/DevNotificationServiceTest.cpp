/*
 * Tests the device notification substitute: permission, scheduling, delivery and the file that
 * carries them between runs. Device builds a service on the fixture's folder and driven clock, so
 * building a second one plays the next start of the app on the same device. Two fakes replace the
 * surroundings: one notes the titles posted to the desktop, the other plays a system that holds
 * the permission itself. Delivery is tested both by calling DeliverDue with a chosen time and by
 * letting the started service check from its own thread.
 */
#include "outside/notifications/DevNotificationService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/platform/PlatformLog.h"
#include "outside/common/Recorded.h"
#include "support/TempDir.h"

namespace {
using namespace BrenmoorGames::NotaraModule;
using outside::DevNotificationService;

// value() throws when the text does not parse, so a mistyped date in a test fails at once instead
// of passing as some other time.
LocalDateTime At(const char* text) { return ParseLocalDateTime(text).value(); }

// What reached the desktop.
class RecordingNotifier final : public outside::DesktopNotifier {
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the notifier. The
    // fixture's posted_ does, and it goes on collecting across several devices.
    explicit RecordingNotifier(std::vector<std::string>& titles) : titles_(titles) {}
    void Post(const std::string& title, const std::string&, const std::string&) override { titles_.push_back(title); }

private:
    std::vector<std::string>& titles_;
};

// A system that keeps the permission itself, as a browser does; its player answers when told.
class ScriptedSystemPermission final : public outside::SystemPermission {
public:
    PermissionStatus Status() const override { return status; }
    void Ask(std::function<void(bool)> onAnswer) override { asks.push_back(std::move(onAnswer)); }
    // At least one Ask must have come first, as the latest one is answered. The status changes
    // before the callback runs, so both tell the same story, and the join means the callback has
    // returned when the test goes on.
    void PlayerAnswers(bool allowed) {
        status = allowed ? PermissionStatus::Allowed : PermissionStatus::Denied;
        std::thread([answer = asks.back(), allowed] { answer(allowed); }).join();  // the page's own thread
    }

    PermissionStatus status = PermissionStatus::NotRequested;
    std::vector<std::function<void(bool)>> asks;
};

class DevNotificationServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<DevNotificationService> Device(DevNotificationService::Profile profile = {}) {
        return std::make_unique<DevNotificationService>(profile, folder_.path(), std::make_unique<RecordingNotifier>(posted_),
                                                        std::mt19937_64(1), clock_);
    }
    static DeviceNotification Note(const char* title, const char* fireTime, std::optional<std::chrono::seconds> repeat = {},
                                   std::string data = {}) {
        DeviceNotification note;
        note.title = title;
        note.text = "text";
        note.fireTime = At(fireTime);
        note.repeatInterval = repeat;
        note.intentData = std::move(data);
        return note;
    }
    std::filesystem::path File() const { return folder_.path() / outside::NotificationStore::kFileName; }

    testsupport::TempDir folder_;
    std::shared_ptr<outside::OutsideClock> clock_ = outside::OutsideClock::Driven();
    std::vector<std::string> posted_;
};

TEST_F(DevNotificationServiceTest, KeepsNotificationsByIdentifierAndThePermissionAcrossRuns) {
    {
        auto device = Device({.permission = PermissionStatus::NotRequested, .answer = PermissionStatus::Denied});
        device->RequestPermission();
        EXPECT_EQ(device->GetPermissionStatus(), PermissionStatus::RequestPending);
        clock_->Advance(clock_->Now() + 2);  // past the profile's latency
        EXPECT_EQ(device->GetPermissionStatus(), PermissionStatus::Denied);
        device->SendNotification(Note("first", "2027-01-05 12:00:00"), 4, "channel");
        // Same identifier as the one before, so it takes that one's place: three sends leave two
        // notifications.
        device->SendNotification(Note("replaced", "2027-01-05 13:00:00", std::chrono::hours(24), "{\"Name\":\"x\"}"), 4, "channel");
        device->SendNotification(Note("other", "2027-01-06 09:00:00"), 5, "channel");
    }
    // The first device is gone by now, so the answer comes from the file. The profile says
    // Allowed, but the stored Denied wins.
    auto device = Device({.permission = PermissionStatus::Allowed});
    EXPECT_EQ(device->GetPermissionStatus(), PermissionStatus::Denied) << "the device remembers the answer";
    const auto kept = device->Notifications();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, 4);
    EXPECT_EQ(kept[0].title, "replaced");
    EXPECT_EQ(kept[0].fireTime, "2027-01-05 13:00:00");
    EXPECT_EQ(kept[0].repeatSeconds, 24 * 3600);
    EXPECT_EQ(device->CheckScheduleStatus(5), NotificationStatus::Scheduled);
    EXPECT_TRUE(device->OpenFromNotification(4));
    // An unknown identifier is refused and leaves the last intent as it was, which the data of
    // notification 4 confirms below.
    EXPECT_FALSE(device->OpenFromNotification(9));
    ASSERT_TRUE(device->GetLastNotificationIntent());
    EXPECT_EQ(device->GetLastNotificationIntent()->intentData, "{\"Name\":\"x\"}");
    device->CancelScheduledNotification(4);
    EXPECT_EQ(device->CheckScheduleStatus(4), NotificationStatus::Unknown);
}

TEST_F(DevNotificationServiceTest, ASystemThatKeepsThePermissionIsReadAndAskedInsteadOfTheProfile) {
    auto owned = std::make_unique<ScriptedSystemPermission>();
    // Taken before the pointer moves into the service, so the test can still play the system's
    // part. It stays valid as long as device lives.
    ScriptedSystemPermission& system = *owned;
    DevNotificationService device({.permission = PermissionStatus::Allowed, .answer = PermissionStatus::Denied}, folder_.path(),
                                  std::make_unique<RecordingNotifier>(posted_), std::mt19937_64(1), clock_, std::move(owned));
    EXPECT_EQ(device.GetPermissionStatus(), PermissionStatus::NotRequested) << "the system's word, not the profile's";

    device.RequestPermission();
    ASSERT_EQ(system.asks.size(), 1u);
    EXPECT_EQ(device.GetPermissionStatus(), PermissionStatus::RequestPending);
    // Well past any answer the profile would have given, so a Denied here would mean that the
    // profile had been consulted.
    clock_->Advance(clock_->Now() + 5);
    EXPECT_EQ(device.GetPermissionStatus(), PermissionStatus::RequestPending) << "no answer from the profile's latency";

    system.PlayerAnswers(true);
    // The answer came in on another thread, so the clock is moved a little before the new status
    // is expected.
    clock_->Advance(clock_->Now() + 0.1);
    EXPECT_EQ(device.GetPermissionStatus(), PermissionStatus::Allowed);
    device.RequestPermission();
    EXPECT_EQ(system.asks.size(), 1u) << "an answered system is not asked again";

    system.status = PermissionStatus::Denied;  // the player withdrew it in the browser's settings
    // No request or clock step comes in between, so the status must be read from the system at
    // each call and not from a remembered answer.
    EXPECT_EQ(device.GetPermissionStatus(), PermissionStatus::Denied);
}

TEST_F(DevNotificationServiceTest, DueNotificationsArePostedOnceAndRepeatingOnesMoveToTheirNextTime) {
    auto device = Device();
    outsidetest::Recorded<NotificationIntent> received;
    device->OnNotificationReceived(received.Callback());
    device->SendNotification(Note("once", "2027-01-05 12:00:00", {}, "d"), 1, "c");
    device->SendNotification(Note("daily", "2027-01-05 12:30:00", std::chrono::hours(24)), 2, "c");
    // One second after the delivery time used below, which pins the edge: this one must stay
    // scheduled.
    device->SendNotification(Note("later", "2027-01-07 13:00:01"), 3, "c");

    EXPECT_EQ(device->DeliverDue(At("2027-01-07 13:00:00")).size(), 2u);  // the daily one missed two days
    EXPECT_EQ(posted_, (std::vector<std::string>{"once", "daily"})) << "one posting each, missed repeats not made up";
    EXPECT_EQ(received.calls().size(), 2u);
    EXPECT_EQ(received.calls()[0].value.intentData, "d");
    EXPECT_EQ(device->CheckScheduleStatus(1), NotificationStatus::Delivered);
    // From 5 January 12:30 in steps of 24 hours, the 6th and the 7th at 12:30 are already past at
    // 13:00 on the 7th, so the next time is the 8th.
    EXPECT_EQ(device->Notifications()[1].fireTime, "2027-01-08 12:30:00");
    EXPECT_TRUE(device->DeliverDue(At("2027-01-07 13:00:00")).empty()) << "nothing twice";
}

TEST_F(DevNotificationServiceTest, RunningServicePostsDueOnesFromItsOwnThread) {
    auto device = Device({.deliveryCheckSeconds = 1});
    outsidetest::Recorded<NotificationIntent> received;
    device->OnNotificationReceived(received.Callback());
    // A date far in the past is due whatever the present time is, so this test does not depend on
    // the day it runs.
    device->SendNotification(Note("due", "2000-01-01 10:00:00"), 8, "c");
    device->Initialize();
    // Passes the check interval of 1 s once, so exactly one delivery is expected.
    clock_->Advance(clock_->Now() + 1.5);
    ASSERT_EQ(received.calls().size(), 1u);
    EXPECT_EQ(received.calls()[0].value.id, 8);
    EXPECT_NE(received.calls()[0].thread, std::this_thread::get_id());
}

TEST_F(DevNotificationServiceTest, UnreadableFileIsLoggedAndSetAsideAndTheDeviceStartsEmpty) {
    // The cases fail at different depths: text that is not JSON, JSON that is no object, an
    // unknown permission word, an identifier of the wrong type, and a fire time that does not
    // parse.
    const char* cases[] = {
        "{not json",
        "[1, 2]",
        R"({"permission": "Maybe", "notifications": []})",
        R"({"notifications": [{"id": "seven", "fireTime": "2027-01-05 12:00:00"}]})",
        R"({"notifications": [{"id": 7, "fireTime": "tomorrow"}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::ofstream(File()) << text;
        // Capturing starts before the device is built, because the file is read, and the complaint
        // logged, during construction.
        engine::PlatformLog::ScopedCapture log;
        auto device = Device();
        EXPECT_TRUE(device->Notifications().empty());
        EXPECT_FALSE(std::filesystem::exists(File())) << "set aside, not overwritten";
        bool logged = false;
        for (const auto& entry : log.entries())
            logged |= entry.tag == DevNotificationService::kTag && entry.text.find("is unusable") != std::string::npos;
        EXPECT_TRUE(logged);
        device->SendNotification(Note("fresh", "2027-01-05 12:00:00"), 1, "c");
        // The first device is still alive here, so the notification must have reached the file
        // when it was sent and not at shutdown.
        EXPECT_EQ(Device()->Notifications().size(), 1u) << "a fresh file replaces it";
        std::filesystem::remove(File());
    }
    // The five cases share one folder, so the names given to files set aside must differ from each
    // other, or a later one would replace an earlier one and the count would fall short.
    std::size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, std::size(cases)) << "each unreadable file kept for a look";
}

}  // namespace
