/*
 * Turns each threshold of a list into an event name and collects the names the catalogue does not
 * know. Both public checks go through Check with their own name function; the cumulative one runs
 * it twice and merges the two results into one message and one severity.
 */
#include "sdk/ads/module/RevenueEventValidation.h"

#include <algorithm>

namespace BrenmoorGames::TovaloModule {

ValidationResult RevenueEventValidation::Check(const std::vector<int>* thresholds, const char* kind,
                                               const std::function<std::string(int)>& eventName,
                                               const RevenueEventCatalogue& catalogue) {
    if (!thresholds || thresholds->empty())
        return {false, std::string("The list is empty. Thus, ") + kind + " events will not be sent for this ad type.",
                ValidationSeverity::Warning};
    // Gathers the unknown names instead of stopping at the first: with 50 and 100 both unknown,
    // the message ends in two names, each on its own line.
    std::string missing;
    for (int threshold : *thresholds) {
        const std::string name = eventName(threshold);
        if (!catalogue.isKnownEvent(name)) missing += "\n" + name;
    }
    if (missing.empty()) return {};
    return {false, "These events are missing in Tallio.Events:" + missing, ValidationSeverity::Error};
}

ValidationResult RevenueEventValidation::ValidateEcpmEvents(const std::vector<int>* thresholds,
                                                            const RevenueEventCatalogue& catalogue) {
    return Check(thresholds, "eCPM", catalogue.ecpmEventName, catalogue);
}

ValidationResult RevenueEventValidation::ValidateCumulativeRevenueEvents(const std::vector<int>* thresholds,
                                                                         const RevenueEventCatalogue& catalogue) {
    // Both checks run in full before they are merged, so a failing first one does not hide the
    // second; an empty list gives two warnings, parted by a blank line.
    const ValidationResult revenue = Check(thresholds, "Cumulative Revenue", catalogue.cumulativeRevenueEventName, catalogue);
    const ValidationResult count =
        Check(thresholds, "Cumulative Revenue Count", catalogue.cumulativeRevenueCountEventName, catalogue);
    ValidationResult result;
    result.success = revenue.success && count.success;
    for (const ValidationResult* part : {&revenue, &count}) {
        if (part->message.empty()) continue;
        result.message += (result.message.empty() ? "" : "\n\n") + part->message;
    }
    // The enumerators ascend from Info to Error, so the maximum is the graver one; reordering them
    // would break this.
    result.severity = std::max(revenue.severity, count.severity);
    return result;
}

}  // namespace BrenmoorGames::TovaloModule
