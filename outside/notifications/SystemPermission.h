#pragma once
// The permission to post where the system itself keeps it (the browser's Notification
// permission) rather than this substitute's file: the service reads it from here and asks
// through here.
#include <functional>
#include <memory>

#include "sdk/notifications/outside/NotificationService.h"

namespace outside {

class SystemPermission {
public:
    virtual ~SystemPermission() = default;
    /// What the system says now (NotRequested while it has never been answered).
    virtual BrenmoorGames::NotaraModule::PermissionStatus Status() const = 0;
    /// Shows the system's own prompt; `onAnswer` runs once, on any thread, with whether the
    /// player allowed posting.
    virtual void Ask(std::function<void(bool allowed)> onAnswer) = 0;
};

/// The build's: none on the desktop, where the substitute keeps the permission itself; the
/// browser's Notification permission in the browser build.
std::unique_ptr<SystemPermission> MakePlatformPermission();

}  // namespace outside
