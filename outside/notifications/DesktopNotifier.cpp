#include "outside/notifications/DesktopNotifier.h"

#include <fmt/format.h>
#include <libnotify/notify.h>

#include <cstdlib>

#include "engine/platform/PlatformLog.h"
#include "outside/notifications/NotificationsTag.h"
#include "outside/notifications/SystemPermission.h"

namespace outside {
namespace {

void LogInstead(const std::string& title, const std::string& text, std::string_view why) {
    engine::LogInfo(kNotificationsTag, fmt::format("posted \"{}\": \"{}\" ({}; shown here instead)", title, text, why));
}
}  // namespace

std::unique_ptr<DesktopNotifier> MakePlatformNotifier(std::string appName) {
    return std::make_unique<LibnotifyNotifier>(std::move(appName));
}

std::unique_ptr<SystemPermission> MakePlatformPermission() { return nullptr; }

LibnotifyNotifier::~LibnotifyNotifier() {
    if (initialized_) notify_uninit();
}

void LibnotifyNotifier::Post(const std::string& title, const std::string& text, const std::string& icon) {
    // Without a session bus, reaching for one would start a bus of our own or hang on it.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return LogInstead(title, text, "no desktop notification service");
    if (!initialized_) initialized_ = notify_init(appName_.c_str());
    if (!initialized_) return LogInstead(title, text, "the desktop notification service cannot be reached");
    NotifyNotification* shown = notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        LogInstead(title, text, fmt::format("the desktop refused it: {}", error ? error->message : "no reason given"));
        if (error) g_error_free(error);
    } else {
        engine::LogInfo(kNotificationsTag, fmt::format("posted \"{}\" to the desktop", title));
    }
    g_object_unref(G_OBJECT(shown));
}

}  // namespace outside
