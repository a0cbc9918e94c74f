#pragma once
// The device's notification service as this desktop stands in for it. The permission to post
// starts as the profile says for a fresh install; a request is answered by a real dialog when
// the game has a window, otherwise by the profile after its latency, and the device remembers
// the answer. In the browser build the browser keeps the permission and asks with its own
// prompt, and notifications are the browser's. Notifications are kept by identifier in the data folder across runs; while the
// game runs, due ones are posted to the desktop (libnotify) from the service's own thread,
// which also raises the received event. `--from-notification ID` makes ID the intent the app
// was opened from.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "outside/common/Latency.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "outside/notifications/DesktopNotifier.h"
#include "outside/notifications/NotificationStore.h"
#include "outside/notifications/PermissionDialog.h"
#include "outside/notifications/SystemPermission.h"
#include "sdk/notifications/outside/NotificationService.h"

namespace outside {

class DevNotificationService final : public BrenmoorGames::NotaraModule::NotificationService {
public:
    static constexpr const char* kSdk = "Notifications";
    static constexpr const char* kTag = "Outside-Notifications";
    static constexpr const char* kAppName = "Wrapling";
    using PermissionStatus = BrenmoorGames::NotaraModule::PermissionStatus;

    struct Profile {
        /// A fresh install's status; afterwards the device keeps its own.
        PermissionStatus permission = PermissionStatus::NotRequested;
        /// What the player answers to a request without a window, and how long it takes.
        PermissionStatus answer = PermissionStatus::Allowed;
        Latency requestLatency{1.0, 0};
        /// How often the running service looks for due notifications.
        double deliveryCheckSeconds = 1;

        template <class V>
        void Describe(V& v) {
            v.Field("permission", permission);
            v.Field("answer", answer);
            v.Field("requestLatency", requestLatency);
            v.Field("deliveryCheckSeconds", deliveryCheckSeconds);
        }
    };

    /// Kept in `profiles.dataFolder()`; posts through libnotify (in the browser build, through
    /// the browser, which also keeps the permission).
    explicit DevNotificationService(const OutsideProfiles& profiles);
    /// `notifier` null: postings are only logged. `system` null: the permission is the
    /// profile's and then this service's own record.
    DevNotificationService(Profile profile, std::filesystem::path dataFolder, std::unique_ptr<DesktopNotifier> notifier,
                           std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall(),
                           std::unique_ptr<SystemPermission> system = nullptr);
    ~DevNotificationService() override;

    PermissionStatus GetPermissionStatus() const override;
    void RequestPermission() override;
    void RegisterChannel(const BrenmoorGames::NotaraModule::NotificationChannel& channel) override;
    void Initialize() override;
    void SendNotification(const BrenmoorGames::NotaraModule::DeviceNotification& notification, int id,
                          const std::string& channelId) override;
    void CancelScheduledNotification(int id) override;
    void CancelAllScheduledNotifications() override;
    BrenmoorGames::NotaraModule::NotificationStatus CheckScheduleStatus(int id) const override;
    void OnNotificationReceived(ReceivedHandler handler) override;
    std::optional<BrenmoorGames::NotaraModule::NotificationIntent> GetLastNotificationIntent() const override;

    /// The app was opened by a tap on notification `id`; false when the device has none of that id.
    bool OpenFromNotification(int id);
    /// Posts every notification due by `now` (repeating ones move on to their next time) and
    /// raises the received event for each, on the calling thread. Returns what was posted.
    std::vector<StoredNotification> DeliverDue(BrenmoorGames::NotaraModule::LocalDateTime now);
    /// Everything the device keeps, in scheduling order.
    std::vector<StoredNotification> Notifications() const;
    const std::optional<BrenmoorGames::NotaraModule::NotificationChannel>& channel() const { return channel_; }
    const std::filesystem::path& file() const { return store_.path(); }

    /// The permission request is a dialog in `world` from now on (null: answered from the
    /// profile). `world` must outlive the service or be replaced first. Main thread.
    void ShowDialogsIn(engine::World* world);
    PermissionDialog* dialog() const { return dialog_.get(); }

private:
    void Answer(PermissionStatus status);
    void CheckDueLater();
    void SaveLocked();

    Profile profile_;
    NotificationStore store_;
    std::unique_ptr<DesktopNotifier> notifier_;
    std::unique_ptr<SystemPermission> system_;
    SdkRandom random_;
    std::optional<BrenmoorGames::NotaraModule::NotificationChannel> channel_;
    std::unique_ptr<PermissionDialog> dialog_;

    mutable std::mutex mutex_;  // what the service's thread and the main thread share
    NotificationFile file_;
    bool requestPending_ = false;
    std::optional<BrenmoorGames::NotaraModule::NotificationIntent> lastIntent_;
    ReceivedHandler received_;
    bool delivering_ = false;

    SdkWorker worker_;  // last: it stops before the rest goes
};

}  // namespace outside
