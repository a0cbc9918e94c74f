#pragma once
// The inventory's debug panel: beside the required entries, once the module is ready, one
// read-only view per owned item (its id and quantity) and a button that rebuilds them
// when the set of owned items has changed.
#include "sdk/core/debugpanel/ModuleDebugger.h"
#include "sdk/inventory/HoardlyConfig.h"

namespace BrenmoorGames::HoardlyModule {

class Hoardly;

class HoardlyDebugger final : public Toolkin::ModuleDebugger<HoardlyDebugger, Hoardly, HoardlyConfig> {
public:
    static constexpr const char* kRefreshButton = "RefreshOptionalContainer";

protected:
    void InitializeOptionalParameters() override;
};

}  // namespace BrenmoorGames::HoardlyModule
