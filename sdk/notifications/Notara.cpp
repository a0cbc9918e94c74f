/*
 * Runs the module from start-up to tap. Initialization waits for Nimbra, then checks the posting
 * permission, asks for it if needed, and creates the platform just before reporting success. The
 * static operations return early unless the module is ready and a platform exists, then delegate
 * to it; the platform in turn calls back here for the window check and the scheduled list. That
 * list is loaded from the store once, changed in memory and written back whole. Taps and receipts
 * come in through the two delegates given to the platform.
 */
#include "sdk/notifications/Notara.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/RoutineManager.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/notifications/DeviceNotificationPlatform.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace BrenmoorGames::NotaraModule {
namespace {
using Toolkin::InitializationResult;
}  // namespace

// The permission routine goes with the routine host and its world, never after the module.
Notara::~Notara() = default;

Utilities::ILog& Notara::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void Notara::UseService(NotificationService* service) {
    auto& self = Instance();
    // The platform keeps a reference to its service and calls it from its destructor, so it must
    // go while the old service is still alive. Passing the same service again keeps the platform.
    if (self.service_ != service) self.platform_.reset();
    self.service_ = service;
}

void Notara::OnInject() {
    if (auto* config = Config()) NimbraModule::Nimbra::RegisterConfig(config);
}

void Notara::OnInitialize(SetResult setResult) {
    // Kept as a member because the answer may come many frames later, from the permission routine.
    setResult_ = std::move(setResult);
    auto& nimbra = NimbraModule::Nimbra::Instance();
    if (!nimbra.Ready()) Logger().Warn("Nimbra is required for Notara. Will continue after Nimbra initialization");
    nimbra.WhenReady([this](InitializationResult) { CheckPermission(); });
}

void Notara::CheckPermission() {
    if (!service_) {
        Logger().Error("No notification service is available on this device.");
        return setResult_(InitializationResult::FailedToInitialize);
    }
    switch (service_->GetPermissionStatus()) {
        case PermissionStatus::Allowed:
            CreatePlatform();
            return setResult_(InitializationResult::Initialized);
        case PermissionStatus::NotRequested:
            permissionRequest_ = Toolkin::RoutineManager::Start(RequestPermission());
            return;
        case PermissionStatus::Denied:
        case PermissionStatus::DeniedDontAskAgain: return setResult_(InitializationResult::FailedToInitialize);
        case PermissionStatus::RequestPending:
        case PermissionStatus::NotificationsBlockedForApp:
            // Nothing can be decided in this launch; the module stays uninitialized.
            Logger().Warn(fmt::format("The permission to post is {}; notifications stay off in this launch.",
                                      ToString(service_->GetPermissionStatus())));
            return;
    }
}

engine::Routine Notara::RequestPermission() {
    NotificationService* service = service_;
    service->RequestPermission();
    // Polls once per frame until the player has answered. The local copy of the pointer lets the
    // routine notice that UseService has swapped the service; it then ends without creating a
    // platform or reporting a result.
    while (service->GetPermissionStatus() == PermissionStatus::RequestPending) {
        co_await engine::NextFrame{};
        if (service_ != service) co_return;  // the module was made anew meanwhile (tests)
    }
    Logger().DebugFormat("PermissionRequest: {0}", ToString(service->GetPermissionStatus()));
    // Whatever the answer: a denied device ignores what is sent to it.
    CreatePlatform();
    setResult_(InitializationResult::Initialized);
}

void Notara::CreatePlatform() {
    platform_ = std::make_unique<DeviceNotificationPlatform>(
        *service_, [this](int id, const std::string& data) { OnNotificationClicked(id, data); },
        [this](int id, const std::string& data) { OnNotificationReceived(id, data); });
}

// The notification is taken by value, so a DeliveryDate computed from DeliveryInterval ends up in
// the stored record and not in the caller's object.
void Notara::ScheduleNotification(Notification notification, bool overrideIfAlreadyExists) {
    auto& self = Instance();
    if (!self.Ready() || !self.platform_) return;
    if (overrideIfAlreadyExists) CancelNotification(notification.Id);
    self.platform_->ScheduleNotification(notification);
    self.Logger().DebugFormat("Scheduled Notification ID: {0}", notification.Id);
}

void Notara::CancelNotification(const Notification& notification) { CancelNotification(notification.Id); }

void Notara::CancelNotification(int id) {
    auto& self = Instance();
    if (!self.Ready() || !self.platform_) return;
    self.platform_->CancelNotification(id);
    self.Logger().DebugFormat("Canceled Notification ID: {0}", id);
}

void Notara::CancelAllScheduledNotifications() {
    auto& self = Instance();
    if (!self.Ready() || !self.platform_) return;
    self.platform_->CancelAllScheduledNotifications();
    self.Logger().Debug("All notifications are canceled.");
}

// Without a config the defaults of NotaraConfig apply, so the window is still enforced.
bool Notara::IsNotificationTimeInvalid(LocalDateTime target) {
    using namespace std::chrono;
    const NotaraConfig defaults;
    const NotaraConfig& config = Config() ? *Config() : defaults;
    // Only the time of day counts, cut down to whole minutes. With an end of 22, 22:00:59 becomes
    // 22.0 and passes, while 22:01 becomes about 22.017 and is refused.
    const hh_mm_ss time{floor<minutes>(target - floor<days>(target))};
    const float hour = static_cast<float>(time.hours().count()) + static_cast<float>(time.minutes().count()) / 60.0f;
    return hour < config.timeRangeStart || hour > config.timeRangeEnd;
}

bool Notara::ValidateNotification(Notification& notification) {
    auto& self = Instance();
    return self.Ready() && self.platform_ && self.platform_->ValidateNotification(notification);
}

VaultryModule::Vaultry& Notara::Vaultry() {
    auto& self = Instance();
    if (!self.store_)
        self.store_ = VaultryModule::Vaultry::FromPreferences(
            kStoreId,
            [](VaultryModule::VaultryError) {
                Instance().Logger().Error("The store \"Notara\" cannot be read; the list of scheduled notifications starts empty.");
            },
            true);
    return *self.store_;
}

std::vector<Notification>& Notara::ScheduledNotifications() {
    auto& self = Instance();
    // Loaded once, then served from memory. Callers get the live list, so a change lasts beyond
    // this run only after SaveNotifications.
    if (!self.scheduled_) self.scheduled_ = Vaultry().Get<std::vector<Notification>>(kScheduledKey);
    return *self.scheduled_;
}

// Going through ScheduledNotifications loads the stored list first if nobody has read it yet, so
// an early save cannot replace it with an empty one.
void Notara::SaveNotifications() { Vaultry().Set(kScheduledKey, ScheduledNotifications()); }

void Notara::OnNotificationClicked(int id, const std::string& data) {
    Logger().DebugFormat("{0} ID: {1}; Data: {2}", "OnNotificationClicked", id, data);
    // Subscribers hear of the tap before its data is parsed, so malformed data does not keep it
    // from them.
    NotificationClicked.Invoke(id, data);
    if (!data.empty()) SendTapEvent(data);
}

void Notara::OnNotificationReceived(int id, const std::string& data) {
    Logger().DebugFormat("{0} ID: {1}; Data: {2}", "OnNotificationReceived", id, data);
    NotificationReceived.Invoke(id, data);
}

void Notara::SendTapEvent(const std::string& data) {
    // ExtraData is free text, so a notification whose data is not JSON also lands here; the parse
    // exception is logged and goes no further.
    try {
        const auto event = Notification::NotificationEventData::Parse(data);
        if (event.Name.empty()) return;
        if (!tapAnalytics_) return Logger().Warn("No analytics module takes the tap's event " + event.Name + ".");
        // HasEvent decides only about Adjust; the Firebase call below is made either way.
        if (tapAnalytics_->HasEvent(event.Name)) tapAnalytics_->SendAdjustEvent(event.Name, event.Parameters);
        else Logger().Error(event.Name + " doesn't exist in TallioEvents.");
        tapAnalytics_->SendFirebaseEvent(event.Name, event.Parameters);
    } catch (const std::exception& e) {
        Logger().Error(e.what(), e);
    }
}

}  // namespace BrenmoorGames::NotaraModule
