#pragma once
// The privacy popup's debug panel: buttons that open either document.
#include "sdk/core/debugpanel/ModuleDebugger.h"
#include "sdk/privacy/PrivacyPolicyConfig.h"

namespace BrenmoorGames::PrivacyPolicyPopup {

class PrivacyPolicy;

class PrivacyPolicyDebugger final
    : public Toolkin::ModuleDebugger<PrivacyPolicyDebugger, PrivacyPolicy, PrivacyPolicyConfig> {
protected:
    void InitializeOptionalParameters() override;
};

}  // namespace BrenmoorGames::PrivacyPolicyPopup
