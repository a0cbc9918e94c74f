#pragma once
// The configuration checks of TovaloConfig's threshold lists, run by the configuration tools
// (not at run time): every threshold must name an event the analytics module knows.
#include <functional>
#include <string>
#include <vector>

namespace BrenmoorGames::TovaloModule {

enum class ValidationSeverity { Info, Warning, Error };

struct ValidationResult {
    bool success = true;
    std::string message;
    ValidationSeverity severity = ValidationSeverity::Info;
};

/// The analytics module's event names for thresholds, and its event table.
struct RevenueEventCatalogue {
    std::function<std::string(int)> ecpmEventName;
    std::function<std::string(int)> cumulativeRevenueEventName;
    std::function<std::string(int)> cumulativeRevenueCountEventName;
    std::function<bool(const std::string&)> isKnownEvent;
};

class RevenueEventValidation {
public:
    /// Null or empty: a warning that no eCPM events are sent for the format.
    static ValidationResult ValidateEcpmEvents(const std::vector<int>* thresholds, const RevenueEventCatalogue& catalogue);
    /// Both the cumulative-revenue and the count events; succeeds only when both do.
    static ValidationResult ValidateCumulativeRevenueEvents(const std::vector<int>* thresholds,
                                                            const RevenueEventCatalogue& catalogue);

private:
    static ValidationResult Check(const std::vector<int>* thresholds, const char* kind,
                                  const std::function<std::string(int)>& eventName,
                                  const RevenueEventCatalogue& catalogue);
};

}  // namespace BrenmoorGames::TovaloModule
