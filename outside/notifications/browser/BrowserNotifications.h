#pragma once
// The browser's Notification API as the notification service's device: its permission
// prompt and its notifications. Browser build only (one thread, the page's); the page's half
// is BrowserNotifications.js.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AliveToken.h"
#include "outside/notifications/DesktopNotifier.h"
#include "outside/notifications/SystemPermission.h"

namespace outside {

/// Notification.permission and Notification.requestPermission(); a browser without the API
/// reads as denied and answers every request with a refusal.
class BrowserPermission final : public SystemPermission {
public:
    BrowserPermission();
    ~BrowserPermission() override;
    BrowserPermission(const BrowserPermission&) = delete;
    BrowserPermission& operator=(const BrowserPermission&) = delete;

    BrenmoorGames::NotaraModule::PermissionStatus Status() const override;
    void Ask(std::function<void(bool allowed)> onAnswer) override;

private:
    // Answers still to come are dropped once the asker is gone.
    engine::AliveToken alive_;
};

/// `new Notification(title, {body})`, made only while the page has the permission (otherwise
/// the posting is logged instead).
class BrowserNotifier final : public DesktopNotifier {
public:
    void Post(const std::string& title, const std::string& text, const std::string& icon) override;
};

}  // namespace outside
