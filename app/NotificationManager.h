#pragma once
// Plans the game's local notifications once per launch, from Notara's readiness: every
// schedule of the remote data is cancelled and scheduled again through Notara with the texts
// of the player's language, so delays count from the latest launch and nothing is doubled.
#include <string>
#include <vector>

#include "app/NotificationPlan.h"
#include "app/RemoteData.h"

namespace engine {
class PlayerPrefs;
class Resources;
}  // namespace engine
namespace game {
class IBootState;
}

namespace app {

class NotificationManager {
public:
    static constexpr const char* kTag = "NotificationManager";
    static constexpr const char* kFirstSessionKey = "FirstSession";
    static constexpr const char* kFirstSessionValue = "NotificationFirstSession";

    /// All must outlive the manager; `boot` decides whether its development lines are written.
    NotificationManager(const RemoteData& remoteData, const game::IBootState& boot, engine::PlayerPrefs& prefs,
                        const engine::Resources& resources, std::string language);

    /// The launch-time scheduling.
    void ScheduleNotification();
    /// One schedule entry.
    void ScheduleNotificationHour(const NotificationSchedule& schedule);

    const std::vector<NotificationContext>& contexts() const { return notificationContexts_; }
    const std::vector<NotificationSchedule>& schedules() const { return notificationSchedules_; }

private:
    /// The remote text's entries, or the packaged text's when the remote one is no JSON array.
    template <class T, class Parse>
    std::vector<T> Read(const std::string& remote, const char* packagedName, Parse parse) const;

    const RemoteData& remoteData_;
    const game::IBootState& boot_;
    engine::PlayerPrefs& prefs_;
    const engine::Resources& resources_;
    std::string language_;
    std::vector<NotificationContext> notificationContexts_;
    std::vector<NotificationSchedule> notificationSchedules_;
};

}  // namespace app
