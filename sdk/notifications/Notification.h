#pragma once
// One local notification as the module schedules it, and the analytics event a tap on it
// may carry in its extra data. Persisted in the module's encrypted store.
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sdk/core/vaultry/RecordName.h"
#include "sdk/notifications/outside/DeviceTime.h"

namespace BrenmoorGames::NotaraModule {

using TimeSpan = std::chrono::seconds;

struct Notification {
    static constexpr VaultryModule::RecordName kRecordName{"Notification"};

    /// One scheduled notification per identifier.
    int Id = 0;
    std::string Title;
    /// Kept and printed; the device shows no subtitle.
    std::string Subtitle;
    std::string Body;
    std::string SmallIcon;
    std::string LargeIcon;
    /// Kept and printed; not used on this device.
    bool ShowInForeground = false;
    LocalDateTime DeliveryDate{};
    std::optional<TimeSpan> RepeatInterval;
    /// When set, scheduling makes DeliveryDate the local time then plus this delay.
    std::optional<TimeSpan> DeliveryInterval;
    /// The intent data; comes back on tap.
    std::string ExtraData;

    template <class V>
    void Describe(V& v) {
        v.Field("Id", Id);
        v.Field("Title", Title);
        v.Field("Subtitle", Subtitle);
        v.Field("Body", Body);
        v.Field("SmallIcon", SmallIcon);
        v.Field("LargeIcon", LargeIcon);
        v.Field("ShowInForeground", ShowInForeground);
        v.Field("DeliveryDate", DeliveryDate);
        v.Field("RepeatInterval", RepeatInterval);
        v.Field("DeliveryInterval", DeliveryInterval);
        v.Field("ExtraData", ExtraData);
    }

    /// The text form the debug panel logs: one "Label: value" line per field.
    std::string ToString() const;

    /// The analytics event carried in ExtraData.
    struct NotificationEventData {
        std::string Name;
        std::map<std::string, nlohmann::json> Parameters;

        /// Throws nlohmann::json::exception when `text` is not such an object.
        static NotificationEventData Parse(const std::string& text);
    };
};

/// "MM/dd/yyyy HH:mm:ss", the invariant culture's general form of a date.
std::string FormatGeneral(LocalDateTime at);
/// "d:hh:mm:ss.fffffff", the general long form of a span.
std::string FormatGeneral(TimeSpan span);

}  // namespace BrenmoorGames::NotaraModule
