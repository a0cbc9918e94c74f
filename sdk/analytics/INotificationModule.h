#pragma once
#include <functional>
#include <string>

namespace BrenmoorGames::TallioModule {

/// The local-notification module as uninstall tracking needs it: its readiness and the
/// device push token. The app links it with AdjustAnalyticsService::UseNotifications once
/// that module is part of it; without it the hand-over never runs.
class INotificationModule {
public:
    virtual ~INotificationModule() = default;
    /// Runs once the module has initialized successfully. Main thread.
    virtual void WhenInitialized(std::function<void()> callback) = 0;
    /// Empty unless the app supplied one.
    virtual std::string DeviceToken() const = 0;
};

}  // namespace BrenmoorGames::TallioModule
