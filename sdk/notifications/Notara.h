#pragma once
// Local notifications: once the remote settings are ready and the player has been asked for
// the permission to post, notifications are scheduled on the device by identifier, only
// inside the daily delivery window, and listed in the encrypted store "Notara". Taps that
// carry an event become analytics events. Every operation is for the main thread and is a
// silent no-op until the module is ready.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "sdk/core/lifecycle/Module.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/notifications/INotificationPlatform.h"
#include "sdk/notifications/NotaraConfig.h"
#include "sdk/notifications/NotaraDebugger.h"
#include "sdk/notifications/Notification.h"
#include "sdk/notifications/TapAnalytics.h"
#include "sdk/notifications/outside/NotificationService.h"

namespace BrenmoorGames::NotaraModule {

class Notara final : public Toolkin::Module<Notara, NotaraConfig, NotaraDebugger> {
public:
    static constexpr const char* kTag = "Notara";
    static constexpr const char* kStoreId = "Notara";
    static constexpr const char* kScheduledKey = "ScheduledNotifications";

    /// (notificationId, data), on the main thread.
    using NotificationDelegate = engine::Event<int, std::string>;
    static inline NotificationDelegate NotificationClicked;
    static inline NotificationDelegate NotificationReceived;
    /// Read by the attribution service; nothing here sets it.
    static inline std::string DeviceToken;

    Utilities::ILog& Logger() override;

    /// The device's notification service; null: the module cannot start. Not owned: the
    /// platform made over the previous service goes here, so hand over null before it goes.
    static void UseService(NotificationService* service);
    /// Where tap events are sent; null: taps are logged only. Not owned.
    static void UseTapAnalytics(TapAnalytics* analytics) { Instance().tapAnalytics_ = analytics; }

    /// When ready: first cancels the identifier if `overrideIfAlreadyExists`, then hands it to the platform.
    static void ScheduleNotification(Notification notification, bool overrideIfAlreadyExists);
    static void CancelNotification(const Notification& notification);
    static void CancelNotification(int id);
    static void CancelAllScheduledNotifications();
    /// Outside the delivery window [timeRangeStart, timeRangeEnd] hours of the local day.
    static bool IsNotificationTimeInvalid(LocalDateTime target);
    /// Whether the device still has it scheduled; false before ready.
    static bool ValidateNotification(Notification& notification);
    /// What this module scheduled and has not cancelled, read from the store on first use.
    static std::vector<Notification>& ScheduledNotifications();
    static void SaveNotifications();
    static VaultryModule::Vaultry& Vaultry();
    /// Set once the permission step has passed; null before.
    static INotificationPlatform* Platform() { return Instance().platform_.get(); }

    void OnNotificationClicked(int id, const std::string& data);
    void OnNotificationReceived(int id, const std::string& data);

protected:
    void OnInject() override;
    void OnInitialize(SetResult setResult) override;

private:
    friend class Toolkin::Module<Notara, NotaraConfig, NotaraDebugger>;
    Notara() = default;
    ~Notara() override;

    void CheckPermission();
    engine::Routine RequestPermission();
    void CreatePlatform();
    void SendTapEvent(const std::string& data);

    SetResult setResult_;
    NotificationService* service_ = nullptr;
    TapAnalytics* tapAnalytics_ = nullptr;
    std::unique_ptr<INotificationPlatform> platform_;
    std::unique_ptr<VaultryModule::Vaultry> store_;
    std::optional<std::vector<Notification>> scheduled_;
    engine::RoutineHandle permissionRequest_;
};

}  // namespace BrenmoorGames::NotaraModule
