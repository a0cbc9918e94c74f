/*
 * Posts notifications through libnotify, bound at run time, and falls back to a log line whenever
 * a step on the way fails. Post goes through the steps in order: a session bus must be named, the
 * library must load, it must initialize, and the desktop must accept the notification. The bound
 * functions are shared by the whole process and loaded once, while each notifier tracks its own
 * initialization and undoes it in its destructor.
 */
#include "outside/notifications/DesktopNotifier.h"

#include <fmt/format.h>
#include <libnotify/notify.h>

#include <cstdlib>

#include "engine/platform/PlatformLog.h"
#include "engine/platform/SharedLibrary.h"
#include "outside/notifications/NotificationsTag.h"
#include "outside/notifications/SystemPermission.h"

namespace outside {
namespace {

// Returns nothing, so Post can log and leave in a single return statement.
void LogInstead(const std::string& title, const std::string& text, std::string_view why) {
    engine::LogInfo(kNotificationsTag, fmt::format("posted \"{}\": \"{}\" ({}; shown here instead)", title, text, why));
}

// libnotify brings GTK's pixbuf loaders and GIO along: it is opened at the first posting
// that has a desktop to post to, not with the program.
struct Libnotify {
    // decltype takes only the type from the header and never uses the function, so the program
    // gets checked signatures without linking to the library.
    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_notification_new) notificationNew = nullptr;
    decltype(&notify_notification_show) show = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    std::string error;  // why there are no desktop notifications; empty once all is bound

    static const Libnotify& Get() {
        // A function-local static: Load runs once, even with several threads arriving together. A
        // failure is remembered as well, so a library installed later is noticed only after a
        // restart.
        static const Libnotify loaded = Load();
        return loaded;
    }

private:
    static Libnotify Load() {
        engine::SharedLibrary notify = engine::SharedLibrary::Open(kNotificationsTag, "libnotify.so.4");
        engine::SharedLibrary gobject = engine::SharedLibrary::Open(kNotificationsTag, "libgobject-2.0.so.0");
        engine::SharedLibrary glib = engine::SharedLibrary::Open(kNotificationsTag, "libglib-2.0.so.0");
        Libnotify l;
        // The && chain stops at the first function that cannot be bound and leaves the later
        // pointers null, so `error` has to be looked at before calling through them.
        const bool bound = notify.Bind(l.init, "notify_init") && notify.Bind(l.uninit, "notify_uninit") &&
                           notify.Bind(l.notificationNew, "notify_notification_new") &&
                           notify.Bind(l.show, "notify_notification_show") &&
                           gobject.Bind(l.objectUnref, "g_object_unref") && glib.Bind(l.errorFree, "g_error_free");
        if (!bound) {
            // The first library in this order that has an error supplies the reason.
            for (const engine::SharedLibrary* library : {&notify, &gobject, &glib})
                if (!library->error().empty()) {
                    l.error = library->error();
                    break;
                }
            engine::LogWarning(kNotificationsTag, "no desktop notifications: " + l.error);
        }
        return l;
    }
};
}  // namespace

std::unique_ptr<DesktopNotifier> MakePlatformNotifier(std::string appName) {
    return std::make_unique<LibnotifyNotifier>(std::move(appName));
}

// Null tells the service that no system keeps the permission here, so it goes by its own record
// and the profile.
std::unique_ptr<SystemPermission> MakePlatformPermission() { return nullptr; }

LibnotifyNotifier::~LibnotifyNotifier() {
    // A notifier that never got as far as initializing must not call uninit; the check also keeps
    // the library from being loaded just to shut it down.
    if (initialized_) Libnotify::Get().uninit();
}

void LibnotifyNotifier::Post(const std::string& title, const std::string& text, const std::string& icon) {
    // Without a session bus, reaching for one would start a bus of our own or hang on it.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty variable counts as an unset one. Leaving here also means the libraries are never
    // opened on a machine without a desktop session.
    if (!bus || !*bus) return LogInstead(title, text, "no desktop notification service");
    const Libnotify& libnotify = Libnotify::Get();
    if (!libnotify.error.empty()) return LogInstead(title, text, libnotify.error);
    // Done once per notifier after it succeeds; after a failure the next Post tries again.
    if (!initialized_) initialized_ = libnotify.init(appName_.c_str());
    if (!initialized_) return LogInstead(title, text, "the desktop notification service cannot be reached");
    // An empty icon is passed as null, libnotify's way of saying there is none.
    NotifyNotification* shown =
        libnotify.notificationNew(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
    // On failure libnotify may fill this in, and it then belongs to the caller; it is freed only
    // after its message has been put in the log.
    GError* error = nullptr;
    if (!libnotify.show(shown, &error)) {
        LogInstead(title, text, fmt::format("the desktop refused it: {}", error ? error->message : "no reason given"));
        if (error) libnotify.errorFree(error);
    } else {
        engine::LogInfo(kNotificationsTag, fmt::format("posted \"{}\" to the desktop", title));
    }
    // notificationNew hands over a reference, which is given back whether or not the showing
    // worked.
    libnotify.objectUnref(shown);
}

}  // namespace outside
