#pragma once
// The notification texts per language (contexts) and delivery plans (schedules) of the remote
// data, read with every entry checked: an entry that cannot be used is named in a problem
// line and left out, so a bad remote text never schedules what it did not mean.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct NotificationContext {
    int notificationId = 0;
    /// The language's name as the localization names it ("English").
    std::string lang;
    std::string title;
    std::string body;

    template <class V>
    void Describe(V& v) {
        v.Field("notificationId", notificationId);
        v.Field("lang", lang);
        v.Field("title", title);
        v.Field("body", body);
    }
};

struct NotificationSchedule {
    /// The notification's identifier; 1 marks the first-launch notification.
    int id = 0;
    /// Which contexts give its texts.
    int notificationId = 0;
    std::string desc;
    /// Hours from scheduling to delivery.
    double ts = 0;
    /// Repeat period in hours; 0: no repeat.
    double repeatTS = 0;

    template <class V>
    void Describe(V& v) {
        v.Field("id", id);
        v.Field("notificationId", notificationId);
        v.Field("desc", desc);
        v.Field("ts", ts);
        v.Field("repeatTS", repeatTS);
    }
};

class NotificationPlan {
public:
    /// A delay or period beyond a year is a mistake in the data, not a plan.
    static constexpr double kMaxHours = 24.0 * 366;
    /// Shorter repeats would flood the player.
    static constexpr double kMinRepeatHours = 1.0 / 60;

    /// The contexts of a JSON array; nullopt when the text is no JSON array. Unusable
    /// entries are left out with a line in `problems`.
    static std::optional<std::vector<NotificationContext>> ParseContexts(const std::string& text,
                                                                          std::vector<std::string>& problems);
    /// The same for schedules; an identifier already planned earlier in the array is left out.
    static std::optional<std::vector<NotificationSchedule>> ParseSchedules(const std::string& text,
                                                                            std::vector<std::string>& problems);

    /// The context for `notificationId` in `language`, else in "English"; null when neither exists.
    static const NotificationContext* FindContext(const std::vector<NotificationContext>& contexts, int notificationId,
                                                  const std::string& language);
};

}  // namespace app
