/*
 * Adds three debug buttons that work through Notara's static functions, so they see the same live
 * list as the game. Logging the list works before the module is ready, while validating then
 * prints False for each entry and cancelling does nothing.
 */
#include "sdk/notifications/NotaraDebugger.h"

#include "sdk/notifications/Notara.h"

namespace BrenmoorGames::NotaraModule {

void NotaraDebugger::InitializeOptionalParameters() {
    AddOptionalButton("LogScheduledNotifications", [] { LogScheduledNotifications(); }, 1);
    AddOptionalButton("ValidateNotifications", [] { ValidateNotifications(); }, 2);
    AddOptionalButton("CancelAllScheduledNotifications", [] { Notara::CancelAllScheduledNotifications(); }, 3);
}

void NotaraDebugger::LogScheduledNotifications() {
    auto& log = Notara::Instance().Logger();
    const auto& scheduled = Notara::ScheduledNotifications();
    log.DebugFormat("Scheduled Notifications Count: {0}", scheduled.size());
    for (const Notification& notification : scheduled) log.Debug(notification.ToString());
}

void NotaraDebugger::ValidateNotifications() {
    auto& log = Notara::Instance().Logger();
    // This walks the live list itself, so nothing called in the loop may schedule or cancel, which
    // would invalidate the iteration.
    for (Notification& notification : Notara::ScheduledNotifications())
        log.DebugFormat("{0}: {1}", notification.Id, Notara::ValidateNotification(notification) ? "True" : "False");
}

}  // namespace BrenmoorGames::NotaraModule
