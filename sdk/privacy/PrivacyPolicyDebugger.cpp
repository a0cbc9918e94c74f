/*
 * Adds two debug panel buttons that open the popups through PrivacyPolicy's static calls and
 * ignore the view they return.
 */
#include "sdk/privacy/PrivacyPolicyDebugger.h"

#include "sdk/privacy/PrivacyPolicy.h"

namespace BrenmoorGames::PrivacyPolicyPopup {

void PrivacyPolicyDebugger::InitializeOptionalParameters() {
    AddOptionalButton("ShowPrivacyPopup", [] { PrivacyPolicy::ShowPrivacyPopup(); }, 1);
    AddOptionalButton("ShowTermsAndConditions", [] { PrivacyPolicy::ShowTermsAndConditions(); }, 2);
}

}  // namespace BrenmoorGames::PrivacyPolicyPopup
