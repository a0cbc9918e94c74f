#pragma once
// The forced update's debug panel: the mode, the minimum version and both store pages.
#include "sdk/core/debugpanel/ModuleDebugger.h"
#include "sdk/forceupdate/GatlorConfig.h"

namespace BrenmoorGames::GatlorModule {

class Gatlor;

class GatlorDebugger final : public Toolkin::ModuleDebugger<GatlorDebugger, Gatlor, GatlorConfig> {
protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;
};

}  // namespace BrenmoorGames::GatlorModule
