#pragma once
// What the notification service keeps on the device between runs: the permission the player
// gave and every notification scheduled by identifier. One JSON file in the data folder,
// replaced whole on each change (written beside it, then renamed over it); a file that cannot
// be read is logged and moved aside, and the service starts empty.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/notifications/outside/NotificationService.h"

namespace outside {

struct StoredNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    /// Local time, "YYYY-MM-DD HH:MM:SS"; for a repeating one, its next posting.
    std::string fireTime;
    /// 0: fires once.
    long long repeatSeconds = 0;
    std::string intentData;
    std::string smallIcon;
    std::string largeIcon;
    /// Posted and not repeating: kept (a tap can still open the app from it), no longer scheduled.
    bool delivered = false;

    template <class V>
    void Describe(V& v) {
        v.Field("id", id);
        v.Field("channel", channel);
        v.Field("title", title);
        v.Field("text", text);
        v.Field("fireTime", fireTime);
        v.Field("repeatSeconds", repeatSeconds);
        v.Field("intentData", intentData);
        v.Field("smallIcon", smallIcon);
        v.Field("largeIcon", largeIcon);
        v.Field("delivered", delivered);
    }
};

struct NotificationFile {
    /// Null until the device has a permission status of its own (a fresh install).
    std::optional<BrenmoorGames::NotaraModule::PermissionStatus> permission;
    std::vector<StoredNotification> notifications;
};

class NotificationStore {
public:
    static constexpr const char* kFileName = "notifications.json";

    /// `folder` empty: nothing is kept between runs.
    explicit NotificationStore(std::filesystem::path folder);

    NotificationFile Load() const;
    /// False (and logged) when the file cannot be written; the old one then stays whole.
    bool Save(const NotificationFile& file) const;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace outside
