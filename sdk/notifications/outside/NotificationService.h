#pragma once
// The operating system's local-notification service, as the notification platform uses it:
// the permission to post, one registered channel, notifications sent with an explicit
// identifier, cancelled, and queried, the received event and the intent the app was opened
// from. Calls come from the main thread; the received handler runs on the service's thread.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/notifications/outside/DeviceTime.h"

namespace BrenmoorGames::NotaraModule {

/// The numbers are the service's own.
enum class PermissionStatus {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedDontAskAgain = 3,
    RequestPending = 4,
    NotificationsBlockedForApp = 5,
};

enum class ChannelImportance { None = 0, Low = 2, Default = 3, High = 4 };

/// Lock-screen visibility; 0 is private, as the service numbers it.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    ChannelImportance importance = ChannelImportance::Default;
    std::string group;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<long long> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

/// What the service posts at `fireTime` (and every `repeatInterval` after it, when set).
struct DeviceNotification {
    std::string title;
    std::string text;
    LocalDateTime fireTime{};
    std::optional<std::chrono::seconds> repeatInterval;
    std::string intentData;
    std::string smallIcon;
    std::string largeIcon;
};

/// A notification's identifier and intent data, as the received event and the last intent tell them.
struct NotificationIntent {
    int id = 0;
    std::string intentData;
};

enum class NotificationStatus { Unknown = 0, Scheduled = 1, Delivered = 2 };

class NotificationService {
public:
    using ReceivedHandler = std::function<void(NotificationIntent intent)>;

    virtual ~NotificationService() = default;

    virtual PermissionStatus GetPermissionStatus() const = 0;
    /// Starts the system's permission dialog; the status reads RequestPending until the
    /// player (or the service) has answered.
    virtual void RequestPermission() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Initialize() = 0;
    /// Replaces whatever was scheduled under `id`.
    virtual void SendNotification(const DeviceNotification& notification, int id, const std::string& channelId) = 0;
    virtual void CancelScheduledNotification(int id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual NotificationStatus CheckScheduleStatus(int id) const = 0;
    /// `handler` runs on the service's thread each time a notification is posted; empty stops it.
    virtual void OnNotificationReceived(ReceivedHandler handler) = 0;
    /// The notification whose tap opened the app in this run, if any.
    virtual std::optional<NotificationIntent> GetLastNotificationIntent() const = 0;
};

constexpr std::string_view ToString(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotRequested: return "NotRequested";
        case PermissionStatus::Allowed: return "Allowed";
        case PermissionStatus::Denied: return "Denied";
        case PermissionStatus::DeniedDontAskAgain: return "DeniedDontAskAgain";
        case PermissionStatus::RequestPending: return "RequestPending";
        case PermissionStatus::NotificationsBlockedForApp: return "NotificationsBlockedForApp";
    }
    return "NotRequested";
}

inline bool ParseEnum(std::string_view name, PermissionStatus& status) {
    using P = PermissionStatus;
    for (P candidate : {P::NotRequested, P::Allowed, P::Denied, P::DeniedDontAskAgain, P::RequestPending,
                        P::NotificationsBlockedForApp})
        if (ToString(candidate) == name) return status = candidate, true;
    return false;
}

}  // namespace BrenmoorGames::NotaraModule
