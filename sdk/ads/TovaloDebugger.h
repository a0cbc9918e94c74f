#pragma once
// The advertising module's debug panel. The per-format entries join with the ad debug panel.
#include "sdk/ads/TovaloConfig.h"
#include "sdk/core/debugpanel/ModuleDebugger.h"

namespace BrenmoorGames::TovaloModule {

class Tovalo;

class TovaloDebugger final : public Toolkin::ModuleDebugger<TovaloDebugger, Tovalo, TovaloConfig> {
protected:
    void InitializeOptionalParameters() override {}
};

}  // namespace BrenmoorGames::TovaloModule
