#pragma once
// Notara's platform over the device's notification service: it registers the game's one
// channel, sends and cancels notifications by identifier, keeps Notara's list of what it
// scheduled in step, and reports taps and receipts to the two delegates on the main thread.
#include <functional>
#include <string>

#include "sdk/notifications/INotificationPlatform.h"
#include "sdk/notifications/outside/NotificationService.h"

namespace BrenmoorGames::NotaraModule {

class DeviceNotificationPlatform final : public INotificationPlatform {
public:
    /// (notificationId, data)
    using NotificationDelegate = std::function<void(int, const std::string&)>;
    static constexpr const char* kProductName = "Wrapling";

    /// `service` must outlive the platform. Main thread.
    DeviceNotificationPlatform(NotificationService& service, NotificationDelegate notificationClicked,
                               NotificationDelegate notificationReceived);
    ~DeviceNotificationPlatform() override;
    DeviceNotificationPlatform(const DeviceNotificationPlatform&) = delete;
    DeviceNotificationPlatform& operator=(const DeviceNotificationPlatform&) = delete;

    void CancelAllScheduledNotifications() override;
    void ScheduleNotification(Notification& notification) override;
    void CancelNotification(int id) override;
    bool ValidateNotification(Notification& notification) override;

    /// Reports the notification the app was opened from, if any, to the clicked delegate.
    void CheckLastNotification();

    /// The channel every notification goes on.
    static NotificationChannel DefaultChannel();
    const NotificationChannel& channel() const { return channel_; }

private:
    void OnPauseChanged(bool init, bool paused);

    NotificationService& service_;
    NotificationDelegate notificationClicked_;
    NotificationDelegate notificationReceived_;
    NotificationChannel channel_;
};

}  // namespace BrenmoorGames::NotaraModule
