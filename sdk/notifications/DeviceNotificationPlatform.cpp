/*
 * Turns the module's calls into calls on the device service and mirrors sends and cancels in
 * Notara's scheduled list, saving it straight after. Taps are polled: the constructor and later
 * pause changes ask the service for the last intent. Receipts are pushed by the service and queued
 * for the main thread. The constructor hooks into both the pause event and the service, so the
 * destructor has to undo both.
 */
#include "sdk/notifications/DeviceNotificationPlatform.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/Application.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/PauseStateManager.h"
#include "sdk/notifications/Notara.h"

namespace BrenmoorGames::NotaraModule {

NotificationChannel DeviceNotificationPlatform::DefaultChannel() {
    NotificationChannel channel;
    channel.id = engine::Application::Get().identifier() + "_notifications";
    channel.name = std::string(kProductName) + " Notification Channel";
    channel.description = "Application local notifications";
    channel.importance = ChannelImportance::Default;
    channel.lockScreenVisibility = LockScreenVisibility::Private;
    return channel;
}

DeviceNotificationPlatform::DeviceNotificationPlatform(NotificationService& service,
                                                       NotificationDelegate notificationClicked,
                                                       NotificationDelegate notificationReceived)
    : service_(service),
      notificationClicked_(std::move(notificationClicked)),
      notificationReceived_(std::move(notificationReceived)),
      channel_(DefaultChannel()) {
    Toolkin::PauseStateManager::Paused.Subscribe(this, &DeviceNotificationPlatform::OnPauseChanged);
    // The service posts on its own thread; the delegates belong to the main thread.
    service_.OnNotificationReceived([received = notificationReceived_](NotificationIntent intent) {
        // The lambda owns a copy of the delegate and does not capture the platform, so a receipt
        // still queued when the platform is destroyed does not touch it.
        Toolkin::EngineMainThreadDispatcher::Enqueue(
            [received, intent = std::move(intent)] { received(intent.id, intent.intentData); });
    });
    service_.RegisterChannel(channel_);
    service_.Initialize();
    // This can run the clicked delegate while the object is still being built, before Notara has
    // stored it in platform_.
    CheckLastNotification();
}

DeviceNotificationPlatform::~DeviceNotificationPlatform() {
    Toolkin::PauseStateManager::Paused.Unsubscribe(this, &DeviceNotificationPlatform::OnPauseChanged);
    service_.OnNotificationReceived({});
}

// Calls with init set are skipped; the constructor has already made the first check itself.
void DeviceNotificationPlatform::OnPauseChanged(bool init, bool) {
    // Every pause and resume looks again, so one tap can be reported more than once.
    if (!init) CheckLastNotification();
}

void DeviceNotificationPlatform::CheckLastNotification() {
    if (auto intent = service_.GetLastNotificationIntent()) notificationClicked_(intent->id, intent->intentData);
}

void DeviceNotificationPlatform::ScheduleNotification(Notification& notification) {
    // The interval is resolved first so that the window check sees the real delivery time. With
    // the default window of 7 to 22, an interval of 3600 seconds set at 21:30 gives 22:30, which
    // counts as 22.5 hours and is refused.
    if (notification.DeliveryInterval) notification.DeliveryDate = DeviceTime::Now() + *notification.DeliveryInterval;
    if (Notara::IsNotificationTimeInvalid(notification.DeliveryDate)) {
        Notara::Instance().Logger().ErrorFormat("Notification {0} won't be scheduled due to invalid delivery date: {1}",
                                                notification.Id, FormatGeneral(notification.DeliveryDate));
        return;
    }
    DeviceNotification device;
    device.title = notification.Title;
    device.text = notification.Body;
    device.fireTime = notification.DeliveryDate;
    device.repeatInterval = notification.RepeatInterval;
    device.intentData = notification.ExtraData;
    device.smallIcon = notification.SmallIcon;
    device.largeIcon = notification.LargeIcon;
    service_.SendNotification(device, notification.Id, channel_.id);
    // No search is made for an older record with the same Id; the override in
    // Notara::ScheduleNotification is what removes one beforehand.
    Notara::ScheduledNotifications().push_back(notification);
    Notara::SaveNotifications();
}

void DeviceNotificationPlatform::CancelNotification(int id) {
    service_.CancelScheduledNotification(id);
    // Removes every record with this Id; an unknown Id leaves the list unchanged.
    std::erase_if(Notara::ScheduledNotifications(), [id](const Notification& n) { return n.Id == id; });
    Notara::SaveNotifications();
}

void DeviceNotificationPlatform::CancelAllScheduledNotifications() {
    service_.CancelAllScheduledNotifications();
    Notara::ScheduledNotifications().clear();
    Notara::SaveNotifications();
}

bool DeviceNotificationPlatform::ValidateNotification(Notification& notification) {
    return service_.CheckScheduleStatus(notification.Id) == NotificationStatus::Scheduled;
}

}  // namespace BrenmoorGames::NotaraModule
