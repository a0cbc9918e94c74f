/*
 * Lets a tester list, add or deliver the device's stored notifications from the command line.
 * AddNotificationsCommand binds the arguments, and RunNotificationsTool checks the action, locks
 * the data folder if the action changes it, builds the notification service over that folder and
 * passes control to List, Schedule or Deliver. Exit code 0 means done, 2 a mistake in the
 * arguments, and 1 a folder or profile that cannot be used.
 */
#include "app/NotificationsTool.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/NotificationPlan.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Resources.h"
#include "engine/platform/ConsoleText.h"
#include "outside/notifications/DevNotificationService.h"
#include "sdk/notifications/DeviceNotificationPlatform.h"

namespace app {
namespace {
using namespace BrenmoorGames::NotaraModule;

// Whole hours are shown as hours, anything else in minutes with leftover seconds dropped: 7200
// gives "every 2 h", 5400 gives "every 90 min".
std::string Repeat(const outside::StoredNotification& n) {
    if (n.repeatSeconds <= 0) return "once";
    if (n.repeatSeconds % 3600 == 0) return fmt::format("every {} h", n.repeatSeconds / 3600);
    return fmt::format("every {} min", n.repeatSeconds / 60);
}

int List(const outside::DevNotificationService& service, std::ostream& out) {
    out << "permission: " << ToString(service.GetPermissionStatus()) << "\n";
    const auto notifications = service.Notifications();
    if (notifications.empty()) {
        out << "no notification is scheduled\n";
        return 0;
    }
    out << fmt::format("{:>6}  {:<9}  {:<19}  {:<12}  {}\n", "ID", "STATUS", "FIRES (LOCAL)", "REPEATS", "TITLE / DATA");
    for (const auto& n : notifications) {
        // Titles and data are free text, so control characters are escaped before they reach the
        // terminal and the table.
        out << fmt::format("{:>6}  {:<9}  {:<19}  {:<12}  {}\n", n.id, n.delivered ? "delivered" : "scheduled", n.fireTime,
                           Repeat(n), engine::EscapeControls(n.title));
        if (!n.intentData.empty())
            out << fmt::format("{:>6}  {:<9}  {:<19}  {:<12}  data: {}\n", "", "", "", "", engine::EscapeControls(n.intentData));
    }
    return 0;
}

int Schedule(const NotificationsToolOptions& options, outside::DevNotificationService& service, std::ostream& out,
             std::ostream& err) {
    // Command-line parsing leaves these optional because the other actions do without them.
    // Presence is what counts for the numbers, so --id 0 and --in 0 are accepted; the body may be
    // empty.
    if (!options.id || !options.inHours || options.title.empty()) {
        err << "wrapling notifications schedule: --id N, --title T and --in HOURS are needed (see --help)\n";
        return 2;
    }
    const double hours = *options.inHours;
    // Finiteness is tested first because NaN would slip through both comparisons, and rounding it
    // to seconds below has no meaningful result. The upper limit is the one remote schedules obey.
    if (!std::isfinite(hours) || hours < 0 || hours > NotificationPlan::kMaxHours) {
        err << fmt::format("wrapling notifications schedule: --in {} is not between 0 and {} hours\n", hours,
                           NotificationPlan::kMaxHours);
        return 2;
    }
    // Checks the syntax alone: any valid JSON passes, whatever members it has. Empty data means
    // none was given.
    if (!options.data.empty() && !nlohmann::json::accept(options.data)) {
        err << "wrapling notifications schedule: --data is not JSON (e.g. '{\"Name\":\"level_start\",\"Parameters\":{}}')\n";
        return 2;
    }
    DeviceNotification notification;
    notification.title = options.title;
    notification.text = options.body;
    // Fractions of an hour become whole seconds, so --in 0.5 fires 1800 seconds from now.
    notification.fireTime = DeviceTime::Now() + std::chrono::seconds(std::llround(hours * 3600));
    notification.intentData = options.data;
    service.SendNotification(notification, *options.id, DeviceNotificationPlatform::DefaultChannel().id);
    out << fmt::format("scheduled {} at {}\n", *options.id, FormatLocalDateTime(notification.fireTime));
    return 0;
}

// Posts what is due at the device's present time; finding nothing due is still a success.
int Deliver(outside::DevNotificationService& service, std::ostream& out) {
    const auto posted = service.DeliverDue(DeviceTime::Now());
    if (posted.empty()) out << "no notification is due\n";
    for (const auto& n : posted) out << fmt::format("posted {}: {}\n", n.id, n.title);
    return 0;
}

}  // namespace

// The parser keeps references to `options`, `dataDir` and `now`, so all three must live until
// parsing is over. The folder lands in `dataDir`, not in options.dataDir, which the caller has to
// fill before RunNotificationsTool. The returned command belongs to `cli`.
CLI::App* AddNotificationsCommand(CLI::App& cli, NotificationsToolOptions& options, std::string& dataDir, std::string& now) {
    auto* command = cli.add_subcommand(
        "notifications", "The device's local notifications: list (identifiers, fire times, repeats) | schedule --id N "
                         "--title T --body B --in HOURS [--data JSON] (one by hand) | deliver (post those now due)");
    command->add_option("action", options.action, "list | schedule | deliver")->required();
    command->add_option("--id", options.id, "schedule: the notification's identifier");
    command->add_option("--title", options.title, "schedule: its title");
    command->add_option("--body", options.body, "schedule: its text");
    command->add_option("--in", options.inHours, "schedule: hours from now (e.g. 0.5)");
    command->add_option("--data", options.data,
                        "schedule: its intent data, JSON, e.g. '{\"Name\":\"LevelEvent\",\"Parameters\":{}}'");
    command->add_option("--data-dir", dataDir, "Folder of the player's data");
    command->add_option("--now", now, "The device's local time, \"YYYY-MM-DD HH:MM\"");
    return command;
}

int RunNotificationsTool(const NotificationsToolOptions& options, std::ostream& out, std::ostream& err) {
    // Checked before the lock, so a mistyped action touches nothing; it also lets the last return
    // below take whatever is left as "deliver".
    if (options.action != "list" && options.action != "schedule" && options.action != "deliver") {
        err << "wrapling notifications: \"" << options.action << "\" is not list, schedule or deliver\n";
        return 2;
    }
    // Declared outside the try block so that the lock outlives the service and is still held while
    // the service is destroyed. Listing takes no lock, so it also works beside a running game.
    std::optional<engine::DataFolderLock> lock;
    if (options.action != "list") {
        // A running game keeps its own copy and would write over the change.
        std::string lockError;
        lock = engine::DataFolderLock::Acquire(options.dataDir, options.dataDir / outside::NotificationStore::kFileName,
                                               lockError);
        if (!lock) {
            err << "wrapling notifications: " << lockError << "\n";
            return 1;
        }
    }
    try {
        // A given seed makes the substitutes' choices repeatable; otherwise each run draws its
        // own.
        outside::OutsideProfiles profiles(engine::Resources(options.assetsDir), options.outsideOverlay,
                                          options.seed ? outside::OutsideSeed(*options.seed) : outside::OutsideSeed::Random());
        profiles.SetDataFolder(options.dataDir);
        outside::DevNotificationService service(profiles);
        if (options.action == "list") return List(service, out);
        if (options.action == "schedule") return Schedule(options, service, out, err);
        return Deliver(service, out);
    } catch (const outside::ProfileError& e) {
        err << "wrapling: outside SDK profile: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
