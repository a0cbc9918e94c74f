#pragma once
// The rating module's debug panel: the do-not-ask-again flag, the request mode, the
// minimum stars and a button that requests a judgement.
#include "sdk/core/debugpanel/ModuleDebugger.h"
#include "sdk/rating/RatovaConfig.h"

namespace BrenmoorGames::RatovaModule {

class Ratova;

class RatovaDebugger final : public Toolkin::ModuleDebugger<RatovaDebugger, Ratova, RatovaConfig> {
protected:
    void InitializeOptionalParameters() override;
};

}  // namespace BrenmoorGames::RatovaModule
