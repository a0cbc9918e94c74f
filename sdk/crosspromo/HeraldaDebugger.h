#pragma once
// The cross-promotion debug panel: "Log JSON" writes the catalogue to the log.
#include "sdk/core/debugpanel/ModuleDebugger.h"
#include "sdk/crosspromo/HeraldaConfig.h"

namespace BrenmoorGames::HeraldaModule {

class Heralda;

class HeraldaDebugger final : public Toolkin::ModuleDebugger<HeraldaDebugger, Heralda, HeraldaConfig> {
protected:
    void InitializeOptionalParameters() override;
};

}  // namespace BrenmoorGames::HeraldaModule
