#pragma once
// The consent manager's debug panel: the settled consent state, and buttons that set the
// stored answer.
#include "sdk/consent/DataUsageConsentConfig.h"
#include "sdk/core/debugpanel/ModuleDebugger.h"

namespace BrenmoorGames::ConsentModule {

class DataUsageConsentManager;

class DataUsageConsentDebugger final
    : public Toolkin::ModuleDebugger<DataUsageConsentDebugger, DataUsageConsentManager, DataUsageConsentConfig> {
protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;
};

}  // namespace BrenmoorGames::ConsentModule
