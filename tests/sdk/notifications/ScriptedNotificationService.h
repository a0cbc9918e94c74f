#pragma once
// A notification service a test scripts: the permission and its answer are set by hand, and
// what was sent and cancelled is recorded. Everything runs on the test's thread.
#include <map>
#include <optional>
#include <vector>

#include "sdk/notifications/Notara.h"
#include "sdk/notifications/outside/DeviceTime.h"
#include "sdk/notifications/outside/NotificationService.h"

namespace notaratest {

using namespace BrenmoorGames::NotaraModule;

class ScriptedNotificationService final : public NotificationService {
public:
    PermissionStatus permission = PermissionStatus::Allowed;
    /// What a request turns into once Answer() is called.
    PermissionStatus answer = PermissionStatus::Allowed;
    std::optional<NotificationIntent> lastIntent;
    std::map<int, DeviceNotification> scheduled;
    std::vector<int> sendOrder;
    std::optional<NotificationChannel> channel;
    int requests = 0;
    ReceivedHandler received;

    void Answer() { permission = answer; }

    PermissionStatus GetPermissionStatus() const override { return permission; }
    void RequestPermission() override {
        ++requests;
        permission = PermissionStatus::RequestPending;
    }
    void RegisterChannel(const NotificationChannel& c) override { channel = c; }
    void Initialize() override {}
    void SendNotification(const DeviceNotification& notification, int id, const std::string&) override {
        scheduled[id] = notification;
        sendOrder.push_back(id);
    }
    void CancelScheduledNotification(int id) override { scheduled.erase(id); }
    void CancelAllScheduledNotifications() override { scheduled.clear(); }
    NotificationStatus CheckScheduleStatus(int id) const override {
        return scheduled.contains(id) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
    }
    void OnNotificationReceived(ReceivedHandler handler) override { received = std::move(handler); }
    std::optional<NotificationIntent> GetLastNotificationIntent() const override { return lastIntent; }
};

/// The device behind Notara from here to the end of the scope: the service is taken back, and
/// the device clock a test set runs on the real time again, however the test ends.
class InstalledService {
public:
    explicit InstalledService(NotificationService& service) { Notara::UseService(&service); }
    ~InstalledService() {
        Notara::UseService(nullptr);
        DeviceTime::Reset();
    }
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;
};

}  // namespace notaratest
