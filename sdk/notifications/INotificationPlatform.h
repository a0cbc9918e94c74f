#pragma once
#include "sdk/notifications/Notification.h"

namespace BrenmoorGames::NotaraModule {

/// The device's notifications as Notara uses them. The operations keep this order.
class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;

    virtual void CancelAllScheduledNotifications() = 0;
    /// May change `notification` (its DeliveryDate, when it has a DeliveryInterval).
    virtual void ScheduleNotification(Notification& notification) = 0;
    virtual void CancelNotification(int id) = 0;
    /// Whether the device still has `notification` scheduled; the record may be updated.
    virtual bool ValidateNotification(Notification& notification) = 0;
};

}  // namespace BrenmoorGames::NotaraModule
