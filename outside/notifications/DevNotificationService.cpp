/*
 * Keeps scheduled notifications and the permission to post in one NotificationFile, which is
 * loaded at construction and saved after each change. Initialize starts a chain of timed checks on
 * worker_, and each check has DeliverDue post what is due and raise the received event. A
 * permission request goes to the system, a dialog or the profile, and the reply comes back through
 * worker_ to Answer. mutex_ guards the file, the pending flag, the last intent and the handler; it
 * is not recursive, so methods that lock it must not be called while it is held.
 */
#include "outside/notifications/DevNotificationService.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {
using namespace BrenmoorGames::NotaraModule;

void Log(std::string_view text) { engine::PlatformLog::Write(engine::LogSeverity::Debug, DevNotificationService::kTag, text); }

std::string Describe(const StoredNotification& n) {
    return n.repeatSeconds > 0 ? fmt::format("{} at {}, every {} s", n.id, n.fireTime, n.repeatSeconds)
                               : fmt::format("{} at {}", n.id, n.fireTime);
}

// Text that does not parse gives the default time; the store already turns away a file that holds
// such a time.
LocalDateTime FireTime(const StoredNotification& n) { return ParseLocalDateTime(n.fireTime).value_or(LocalDateTime{}); }


}  // namespace

// Picks the parts for a real run: the profile and random engine under kSdk, the shared clock, and
// the notifier and permission of the platform.
DevNotificationService::DevNotificationService(const OutsideProfiles& profiles)
    : DevNotificationService(profiles.Read<Profile>(kSdk), profiles.dataFolder(), MakePlatformNotifier(kAppName),
                             profiles.seed().EngineFor(kSdk), profiles.clock(), MakePlatformPermission()) {}

// Members are built in the order of their declaration: store_ stands before file_, which is loaded
// from it, and worker_ is last, so its thread finds everything else ready.
DevNotificationService::DevNotificationService(Profile profile, std::filesystem::path dataFolder,
                                               std::unique_ptr<DesktopNotifier> notifier, std::mt19937_64 random,
                                               std::shared_ptr<OutsideClock> clock, std::unique_ptr<SystemPermission> system)
    : profile_(std::move(profile)),
      store_(std::move(dataFolder)),
      notifier_(std::move(notifier)),
      system_(std::move(system)),
      random_(std::move(random)),
      file_(store_.Load()),
      worker_(kTag, std::move(clock)) {}

DevNotificationService::~DevNotificationService() = default;

// The order of the checks decides: an open request hides everything else, then the system's word
// counts, then the recorded answer, and the profile only while nothing is recorded.
PermissionStatus DevNotificationService::GetPermissionStatus() const {
    std::lock_guard lock(mutex_);
    if (requestPending_) return PermissionStatus::RequestPending;
    if (system_) return system_->Status();
    return file_.permission.value_or(profile_.permission);
}

void DevNotificationService::RequestPermission() {
    // Called before the lock is taken, since it locks mutex_ itself.
    const PermissionStatus status = GetPermissionStatus();
    // The system asks only once; afterwards a request answers at once with what it knows.
    if (status != PermissionStatus::NotRequested) return Log(fmt::format("permission requested; it is {}", ToString(status)));
    {
        std::lock_guard lock(mutex_);
        // Set before anyone is asked. An answer clears the flag, and setting it afterwards could
        // leave the request pending for good if the answer came first.
        requestPending_ = true;
    }
    // Hands the reply to worker_, so Answer runs on the service's thread whichever thread the
    // system or the dialog replies on.
    auto onWorker = [this](bool allowed) {
        worker_.Post([this, allowed] { Answer(allowed ? PermissionStatus::Allowed : PermissionStatus::Denied); });
    };
    if (system_) {
        system_->Ask(onWorker);
        return Log("asks the system for the permission to post and waits for the player");
    }
    // Without a dialog, or when Show returns false, the request falls through to the profile's
    // answer.
    if (dialog_ && dialog_->Show(kAppName, onWorker)) return Log("shows its permission dialog and waits for the player");
    const double latency = random_.Draw(profile_.requestLatency);
    Log(fmt::format("asks for the permission to post; answered {} in {:.2f} s", ToString(profile_.answer), latency));
    worker_.PostAfter(latency, [this] { Answer(profile_.answer); });
}

// Ends a request on each of the three ways. The status is recorded even where a system keeps the
// permission, but GetPermissionStatus then still asks the system.
void DevNotificationService::Answer(PermissionStatus status) {
    // A pending answer is no answer: the device would still be asking.
    if (status == PermissionStatus::RequestPending || status == PermissionStatus::NotRequested) status = PermissionStatus::Denied;
    std::lock_guard lock(mutex_);
    requestPending_ = false;
    file_.permission = status;
    SaveLocked();
    Log(fmt::format("the permission to post is now {}", ToString(status)));
}

void DevNotificationService::RegisterChannel(const NotificationChannel& channel) {
    channel_ = channel;
    Log(fmt::format("channel \"{}\" ({}) registered", channel.id, channel.name));
}

void DevNotificationService::Initialize() {
    {
        std::lock_guard lock(mutex_);
        // A second call must not start a second chain, which would check twice as often.
        if (delivering_) return;
        delivering_ = true;
    }
    CheckDueLater();
}

// Each check sets up the next one after its own delivery is done, so checks never overlap. The
// first comes a full interval after Initialize: what fell due between runs is posted then, not at
// once.
void DevNotificationService::CheckDueLater() {
    worker_.PostAfter(profile_.deliveryCheckSeconds, [this] {
        DeliverDue(DeviceTime::Now());
        CheckDueLater();
    });
}

void DevNotificationService::SendNotification(const DeviceNotification& notification, int id, const std::string& channelId) {
    StoredNotification stored;
    stored.id = id;
    stored.channel = channelId;
    stored.title = notification.title;
    stored.text = notification.text;
    stored.fireTime = FormatLocalDateTime(notification.fireTime);
    stored.repeatSeconds = notification.repeatInterval ? notification.repeatInterval->count() : 0;
    stored.intentData = notification.intentData;
    stored.smallIcon = notification.smallIcon;
    stored.largeIcon = notification.largeIcon;
    // Logged while `stored` is still whole; it is moved into the list below.
    Log("scheduled " + Describe(stored));
    std::lock_guard lock(mutex_);
    // An identifier is kept once: scheduling it again replaces the old entry and moves it to the
    // end. With 7 and 8 kept, a new 7 leaves 8, 7. The new entry starts undelivered, even if the
    // old one had been posted.
    std::erase_if(file_.notifications, [id](const StoredNotification& n) { return n.id == id; });
    file_.notifications.push_back(std::move(stored));
    SaveLocked();
}

void DevNotificationService::CancelScheduledNotification(int id) {
    std::lock_guard lock(mutex_);
    // An unknown identifier changes nothing, so the file is not written.
    if (std::erase_if(file_.notifications, [id](const StoredNotification& n) { return n.id == id; }) == 0) return;
    Log(fmt::format("cancelled {}", id));
    SaveLocked();
}

// Clears delivered entries along with the waiting ones, and the logged count includes both.
void DevNotificationService::CancelAllScheduledNotifications() {
    std::lock_guard lock(mutex_);
    Log(fmt::format("cancelled all {}", file_.notifications.size()));
    file_.notifications.clear();
    SaveLocked();
}

NotificationStatus DevNotificationService::CheckScheduleStatus(int id) const {
    std::lock_guard lock(mutex_);
    auto it = std::ranges::find(file_.notifications, id, &StoredNotification::id);
    if (it == file_.notifications.end()) return NotificationStatus::Unknown;
    // A repeating notification is never marked delivered, so it stays Scheduled until it is
    // cancelled or replaced.
    return it->delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

// There is one handler; a new one replaces the last, and an empty one turns the event off.
void DevNotificationService::OnNotificationReceived(ReceivedHandler handler) {
    std::lock_guard lock(mutex_);
    received_ = std::move(handler);
}

std::optional<NotificationIntent> DevNotificationService::GetLastNotificationIntent() const {
    std::lock_guard lock(mutex_);
    return lastIntent_;
}

bool DevNotificationService::OpenFromNotification(int id) {
    std::lock_guard lock(mutex_);
    // Finds delivered and waiting entries alike. The intent is held in memory only and is not
    // saved with the file.
    auto it = std::ranges::find(file_.notifications, id, &StoredNotification::id);
    if (it == file_.notifications.end()) return false;
    lastIntent_ = NotificationIntent{id, it->intentData};
    Log(fmt::format("the app was opened from notification {}", id));
    return true;
}

// Works in two passes: under the lock it posts, reschedules and saves, then without the lock it
// raises the events.
std::vector<StoredNotification> DevNotificationService::DeliverDue(LocalDateTime now) {
    std::vector<StoredNotification> posted;
    ReceivedHandler received;
    {
        std::lock_guard lock(mutex_);
        for (StoredNotification& n : file_.notifications) {
            // A time equal to `now` is already due.
            if (n.delivered || FireTime(n) > now) continue;
            notifier_ ? notifier_->Post(n.title, n.text, n.largeIcon.empty() ? n.smallIcon : n.largeIcon)
                      : engine::LogInfo(kTag, fmt::format("posted \"{}\": \"{}\"", n.title, n.text));
            // Copied before the entry moves on, so the caller and the log see the time it was due
            // and not the next one.
            posted.push_back(n);
            if (n.repeatSeconds <= 0) {
                n.delivered = true;
                continue;
            }
            // Postings missed while the device was off are not made up: one, then the next to come.
            const std::chrono::seconds period(n.repeatSeconds);
            // Whole periods gone by, rounded down. Due at 10:00 every 3600 s and checked at 12:30,
            // `missed` is 2 and the next time is 10:00 plus 3 periods, 13:00. The added one puts
            // it after `now`, so the same check cannot find it due again.
            const auto missed = (now - FireTime(n)) / period;
            n.fireTime = FormatLocalDateTime(FireTime(n) + (missed + 1) * period);
        }
        // Most of the timed checks may find nothing; leaving here spares them a write to the disk.
        if (posted.empty()) return posted;
        SaveLocked();
        // The handler is copied so it can be called without the lock. It may then schedule or
        // cancel through this service without blocking on a mutex its own thread holds.
        received = received_;
    }
    for (const StoredNotification& n : posted) {
        Log("posted " + Describe(n));
        if (received) received(NotificationIntent{n.id, n.intentData});
    }
    return posted;
}

std::vector<StoredNotification> DevNotificationService::Notifications() const {
    std::lock_guard lock(mutex_);
    return file_.notifications;
}

void DevNotificationService::ShowDialogsIn(engine::World* world) {
    // The old dialog is replaced at once; with null, requests go back to the profile's answer.
    dialog_ = world ? std::make_unique<PermissionDialog>(*world) : nullptr;
}

// The caller holds mutex_. A failed write is logged by the store and otherwise ignored: the state
// in memory stays in force, and the next change tries to save it again.
void DevNotificationService::SaveLocked() { store_.Save(file_); }

}  // namespace outside
