/*
 * Turns the remote notification texts and schedules into planned local notifications at launch.
 * ScheduleNotification reads both lists through Read, which falls back to packaged text, then
 * hands the schedules one by one to ScheduleNotificationHour. That method joins each schedule with
 * its text in the player's language and gives the result to Notara. The contexts must be loaded
 * before the first schedule is handled, and a stored key marks that the first launch has passed.
 */
#include "app/NotificationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "game/level/IBootState.h"
#include "sdk/notifications/Notara.h"

namespace app {
namespace {
using BrenmoorGames::NotaraModule::Notara;
using BrenmoorGames::NotaraModule::Notification;
using BrenmoorGames::NotaraModule::TimeSpan;

// Rounds to whole seconds: 0.5 h gives 1800. The shortest repeat the plan accepts, 1/60 h, gives
// 60, so a repeat does not round down to zero.
TimeSpan Hours(double hours) { return TimeSpan(std::llround(hours * 3600)); }
}  // namespace

NotificationManager::NotificationManager(const RemoteData& remoteData, const game::IBootState& boot,
                                         engine::PlayerPrefs& prefs, const engine::Resources& resources,
                                         std::string language)
    : remoteData_(remoteData), boot_(boot), prefs_(prefs), resources_(resources), language_(std::move(language)) {}

template <class T, class Parse>
std::vector<T> NotificationManager::Read(const std::string& remote, const char* packagedName, Parse parse) const {
    std::vector<std::string> problems;
    auto entries = parse(remote, problems);
    // Null means the text was no JSON array. An empty array is a valid answer and plans nothing,
    // without falling back to the packaged text.
    if (!entries) {
        problems.push_back(fmt::format("the packaged \"{}\" is planned instead", packagedName));
        // A missing packaged text is parsed as an empty string, which adds a problem line and
        // leaves the result empty.
        entries = parse(resources_.LoadText(packagedName).value_or(""), problems);
    }
    for (const std::string& problem : problems) engine::LogError(kTag, problem);
    return entries.value_or(std::vector<T>{});
}

void NotificationManager::ScheduleNotification() {
    if (!remoteData_.androidNotificationEnabled) return;
    notificationContexts_ = Read<NotificationContext>(remoteData_.notificationContextRemote, "NotificationContexts",
                                                      NotificationPlan::ParseContexts);
    notificationSchedules_ = Read<NotificationSchedule>(remoteData_.notificationSchedulesRemote, "NotificationSchedules",
                                                        NotificationPlan::ParseSchedules);
    game::DevLog(&boot_, "<color=yellow>We plan notifications.</color>");
    for (const NotificationSchedule& schedule : notificationSchedules_) {
        Notara::CancelNotification(schedule.notificationId);
        ScheduleNotificationHour(schedule);
    }
    // One save after the loop stores the first-session key, which the next launch checks.
    prefs_.Save();
    game::DevLog(&boot_, "<color=yellow>Notification Done.</color>");
}

void NotificationManager::ScheduleNotificationHour(const NotificationSchedule& schedule) {
    // Tested before the key is written below; the other way round, id 1 could not be planned even
    // in the first launch.
    if (schedule.id == 1 && prefs_.HasKey(kFirstSessionKey)) return;
    // Written for every schedule, so id 1 is planned only when it comes first in the first launch.
    prefs_.SetString(kFirstSessionKey, kFirstSessionValue);
    // A schedule whose notificationId has no text at all is skipped quietly; one with texts, but
    // none in a usable language, is logged as an error below.
    if (std::ranges::none_of(notificationContexts_, [&](const auto& c) { return c.notificationId == schedule.notificationId; }))
        return;
    const NotificationContext* context = NotificationPlan::FindContext(notificationContexts_, schedule.notificationId, language_);
    if (!context) {
        engine::LogError(kTag, fmt::format("notification {} has no text in {} or English; it is not planned", schedule.id,
                                           language_));
        return;
    }
    Notification notification;
    // The schedule's id names the notification, while notificationId just selects its texts, so
    // several schedules can share one text.
    notification.Id = schedule.id;
    notification.Title = context->title;
    notification.Body = context->body;
    // Left unset for 0, which means a single delivery.
    if (schedule.repeatTS != 0) notification.RepeatInterval = Hours(schedule.repeatTS);
    notification.DeliveryInterval = Hours(schedule.ts);
    Notara::ScheduleNotification(notification, true);
    game::DevLog(&boot_, fmt::format("<color=yellow>Notification Title {}, Notification Body {}, Notification TS {}</color>",
                                     notification.Title, notification.Body, schedule.ts));
}

}  // namespace app
