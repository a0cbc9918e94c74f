#pragma once

namespace outside {

/// The tag of the notification service substitute's log lines.
inline constexpr const char* kNotificationsTag = "Outside-Notifications";

}  // namespace outside
