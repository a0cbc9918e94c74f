/*
 * Parses the remote notification texts and schedules and picks the text for a language. Both
 * parsers take the same path: ParseArray accepts or refuses the whole text, then ReadEntry judges
 * each element on its own, so one bad entry costs just itself and a problem line. Schedules also
 * pass CheckHours and are reduced to one entry per id. The functions keep no state between calls.
 */
#include "app/NotificationPlan.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <string_view>

#include "engine/core/FieldList.h"

namespace app {
namespace {

// Reads one array entry through its field list; the reason it is unusable, or empty.
template <class T>
std::string ReadEntry(const nlohmann::json& entry, std::initializer_list<std::string_view> required, T& out) {
    if (!entry.is_object()) return "it is not an object";
    // Checked first because a missing member would otherwise leave the struct's default, such as
    // notificationId 0, looking like real data. Members not listed as required, such as desc and
    // repeatTS, may keep their defaults.
    for (std::string_view name : required)
        if (!entry.contains(name)) return fmt::format("it has no \"{}\"", name);
    engine::ReadContext context;
    context.unknownMembers = engine::UnknownMembers::Ignore;
    engine::ReadValue(entry, out, context);
    // The first error rejects the entry; milder problems are passed over. On rejection `out` may
    // be partly filled, so callers discard it.
    for (const auto& problem : context.problems)
        if (problem.severity == engine::ReadSeverity::Error) return problem.text;
    return {};
}

std::optional<nlohmann::json> ParseArray(const std::string& text, const char* what, std::vector<std::string>& problems) {
    // With exceptions turned off, bad JSON comes back as a discarded value. An empty text ends
    // that way, `{}` parses but is no array, and `[]` is accepted.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        problems.push_back(fmt::format("the {} are not a JSON array", what));
        return std::nullopt;
    }
    return json;
}

std::string CheckHours(const NotificationSchedule& schedule) {
    // The limit is 24 * 366 = 8784 h, and a delay of 0 is allowed.
    if (schedule.ts < 0 || schedule.ts > NotificationPlan::kMaxHours)
        return fmt::format("its delay ts = {} h is not between 0 and {} h", schedule.ts, NotificationPlan::kMaxHours);
    // Zero is let through first because it means no repeat. A repeat of 0.01 h (36 s) is refused,
    // while 0.02 h (72 s) passes.
    if (schedule.repeatTS != 0 &&
        (schedule.repeatTS < NotificationPlan::kMinRepeatHours || schedule.repeatTS > NotificationPlan::kMaxHours))
        return fmt::format("its repeat repeatTS = {} h is neither 0 nor between one minute and {} h", schedule.repeatTS,
                           NotificationPlan::kMaxHours);
    return {};
}

}  // namespace

std::optional<std::vector<NotificationContext>> NotificationPlan::ParseContexts(const std::string& text,
                                                                                 std::vector<std::string>& problems) {
    auto json = ParseArray(text, "notification contexts", problems);
    if (!json) return std::nullopt;
    std::vector<NotificationContext> contexts;
    for (std::size_t i = 0; i < json->size(); ++i) {
        NotificationContext context;
        std::string why = ReadEntry((*json)[i], {"notificationId", "lang", "title", "body"}, context);
        if (why.empty()) contexts.push_back(std::move(context));
        else problems.push_back(fmt::format("notification context {} is left out: {}", i, why));
    }
    return contexts;
}

std::optional<std::vector<NotificationSchedule>> NotificationPlan::ParseSchedules(const std::string& text,
                                                                                   std::vector<std::string>& problems) {
    auto json = ParseArray(text, "notification schedules", problems);
    if (!json) return std::nullopt;
    std::vector<NotificationSchedule> schedules;
    std::map<int, std::size_t> plannedBy;  // id -> the entry that plans it
    for (std::size_t i = 0; i < json->size(); ++i) {
        NotificationSchedule schedule;
        std::string why = ReadEntry((*json)[i], {"id", "notificationId", "ts"}, schedule);
        // Range checks come before the duplicate check, so an unusable entry cannot displace a
        // good earlier one with the same id.
        if (why.empty()) why = CheckHours(schedule);
        if (!why.empty()) {
            problems.push_back(fmt::format("notification schedule {} is left out: {}", i, why));
            continue;
        }
        // Scheduling an id again cancels what it planned before, so the later entry is the one kept.
        if (auto earlier = plannedBy.find(schedule.id); earlier != plannedBy.end()) {
            problems.push_back(fmt::format("notification schedule {} is replaced by schedule {}, which plans its id {} again",
                                           earlier->second, i, schedule.id));
            // With ids 1, 2, 1 in the array, entry 0 is erased when entry 2 arrives and the result
            // is ordered 2, 1.
            std::erase_if(schedules, [&](const NotificationSchedule& kept) { return kept.id == schedule.id; });
        }
        // Must stay ahead of the move below, since it still reads the schedule.
        plannedBy[schedule.id] = i;
        schedules.push_back(std::move(schedule));
    }
    return schedules;
}

const NotificationContext* NotificationPlan::FindContext(const std::vector<NotificationContext>& contexts,
                                                         int notificationId, const std::string& language) {
    // Language names must match exactly, including case, and the first match in array order wins.
    // The pointer leads into `contexts`, so it holds just while that vector is unchanged.
    auto find = [&](std::string_view lang) -> const NotificationContext* {
        auto it = std::find_if(contexts.begin(), contexts.end(), [&](const NotificationContext& c) {
            return c.notificationId == notificationId && c.lang == lang;
        });
        return it == contexts.end() ? nullptr : &*it;
    };
    if (const auto* context = find(language)) return context;
    return find("English");
}

}  // namespace app
