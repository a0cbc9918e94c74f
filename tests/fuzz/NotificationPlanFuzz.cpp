// The notification contexts and schedules are remote texts: any text must give entries or a
// problem, never crash, and no schedule that comes back may break the checks it passed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "app/NotificationPlan.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(fuzzing::Text(data + 1, size - 1));
    std::vector<std::string> problems;
    // The first byte picks the document: even the schedules, odd the contexts.
    if (data[0] % 2 == 1) {
        const auto contexts = app::NotificationPlan::ParseContexts(text, problems);
        if (!contexts && problems.empty()) std::abort();
        if (contexts) app::NotificationPlan::FindContext(*contexts, 1, "English");
        return 0;
    }
    const auto schedules = app::NotificationPlan::ParseSchedules(text, problems);
    if (!schedules && problems.empty()) std::abort();
    if (!schedules) return 0;
    std::set<int> ids;
    for (const auto& schedule : *schedules) {
        if (!ids.insert(schedule.id).second) std::abort();
        if (!(schedule.ts >= 0 && schedule.ts <= app::NotificationPlan::kMaxHours)) std::abort();
        if (schedule.repeatTS != 0 && !(schedule.repeatTS >= app::NotificationPlan::kMinRepeatHours &&
                                        schedule.repeatTS <= app::NotificationPlan::kMaxHours))
            std::abort();
    }
    return 0;
}
