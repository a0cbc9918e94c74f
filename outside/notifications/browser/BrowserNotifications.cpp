/*
 * Bridges the permission and posting interfaces to functions the page implements in JavaScript.
 * Asking parks the callback under a fresh number and gives that number to the page, which returns
 * it through the exported function at the end, where the callback is looked up and run. Posting
 * finishes within its own call and falls back to a log line. The map and the counter have no lock,
 * so everything here must stay on the page's thread.
 */
#include "outside/notifications/browser/BrowserNotifications.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <unordered_map>
#include <utility>

#include "engine/platform/PlatformLog.h"
#include "outside/notifications/NotificationsTag.h"

extern "C" {
// BrowserNotifications.js
int wrapling_notification_permission();
void wrapling_notification_request(int request);
int wrapling_notification_post(const char* title, const char* text);
}

namespace outside {
namespace {
using BrenmoorGames::NotaraModule::PermissionStatus;

// Requests waiting for the page's answer, by the number the page hands back.
std::unordered_map<int, std::function<void(bool)>> requests;
int lastRequest = 0;

}  // namespace

std::unique_ptr<DesktopNotifier> MakePlatformNotifier(std::string) { return std::make_unique<BrowserNotifier>(); }
std::unique_ptr<SystemPermission> MakePlatformPermission() { return std::make_unique<BrowserPermission>(); }

BrowserPermission::BrowserPermission() = default;
BrowserPermission::~BrowserPermission() = default;

PermissionStatus BrowserPermission::Status() const {
    switch (wrapling_notification_permission()) {
        case 0: return PermissionStatus::NotRequested;
        case 1: return PermissionStatus::Allowed;
        default: return PermissionStatus::Denied;  // denied, or no Notification API at all
    }
}

void BrowserPermission::Ask(std::function<void(bool allowed)> onAnswer) {
    const int request = ++lastRequest;
    // Stored before the page is called, so even an answer given during that call finds its entry.
    // The guard drops the answer once this object is gone.
    requests.emplace(request, alive_.Guard(std::move(onAnswer)));
    wrapling_notification_request(request);
}

void BrowserNotifier::Post(const std::string& title, const std::string& text, const std::string&) {
    if (!wrapling_notification_post(title.c_str(), text.c_str())) {
        engine::LogInfo(kNotificationsTag,
                        fmt::format("posted \"{}\": \"{}\" (the page may not notify; shown here instead)", title, text));
        return;
    }
    engine::LogInfo(kNotificationsTag, fmt::format("posted \"{}\" to the browser", title));
}

}  // namespace outside

/// The page's answer to request `request`. Page thread.
extern "C" EMSCRIPTEN_KEEPALIVE void wrapling_notification_answered(int request, int allowed) {
    auto found = outside::requests.find(request);
    // A number that was already answered is no longer in the map, so a repeated answer does
    // nothing.
    if (found == outside::requests.end()) return;
    // Moved out and erased before it runs, because the callback may ask again and change the map.
    std::function<void(bool)> answer = std::move(found->second);
    outside::requests.erase(found);
    answer(allowed != 0);
}
