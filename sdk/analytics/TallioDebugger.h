#pragma once
// The analytics debug panel: beside the required entries, one read-only view per registered
// service, its Ready flag.
#include "sdk/analytics/TallioConfig.h"
#include "sdk/core/debugpanel/ModuleDebugger.h"

namespace BrenmoorGames::TallioModule {

class Tallio;

class TallioDebugger final : public Toolkin::ModuleDebugger<TallioDebugger, Tallio, TallioConfig> {
protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;
};

}  // namespace BrenmoorGames::TallioModule
