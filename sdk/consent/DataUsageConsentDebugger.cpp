/*
 * Adds the consent state and three answer buttons to the debug panel. The views hand over
 * functions rather than values, so a view reads the manager whenever its function runs. The
 * buttons go through the manager's public setter, which saves the answer to the player's
 * preferences at once.
 */
#include "sdk/consent/DataUsageConsentDebugger.h"

#include <climits>
#include <string>

#include "sdk/consent/DataUsageConsentManager.h"

namespace BrenmoorGames::ConsentModule {

void DataUsageConsentDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    using Manager = DataUsageConsentManager;
    // Right after the base's own entries, which take the lowest priorities.
    AddRequiredView("UserConsent", [] { return std::string(ToString(Manager::UserConsent())); }, INT_MIN + 5);
    // The name is copied into a std::string, since ToString returns only a view.
    AddRequiredView("UserAdTracking", [] { return std::string(ToString(Manager::UserAdTracking())); }, INT_MIN + 6);
    AddRequiredView("IsGDPRRequired", [] { return Manager::IsGDPRRequired(); }, INT_MIN + 6);
    AddRequiredView("IsCCPARequired", [] { return Manager::IsCCPARequired(); }, INT_MIN + 7);
    AddRequiredView("GDPRFailure", [] { return Manager::GDPRFailure(); }, INT_MIN + 8);
}

void DataUsageConsentDebugger::InitializeOptionalParameters() {
    using Manager = DataUsageConsentManager;
    AddOptionalButton("SetUserConsentToYes", [] { Manager::SetUserConsent(UserResponse::Yes); }, 1);
    AddOptionalButton("SetUserConsentToNo", [] { Manager::SetUserConsent(UserResponse::No); }, 2);
    // Clears the answer: with Unknown stored, the next RegularConsentCycle opens the prompt again.
    AddOptionalButton("SetUserConsentToUnknown", [] { Manager::SetUserConsent(UserResponse::Unknown); }, 3);
}

}  // namespace BrenmoorGames::ConsentModule
