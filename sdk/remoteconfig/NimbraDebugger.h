#pragma once
// The remote settings' debug panel: one read-only view per registered provider (its Ready
// flag) and buttons that log the defaults handed to the providers and the cache.
#include "sdk/core/debugpanel/ModuleDebugger.h"
#include "sdk/remoteconfig/NimbraConfig.h"

namespace BrenmoorGames::NimbraModule {

class Nimbra;

class NimbraDebugger final : public Toolkin::ModuleDebugger<NimbraDebugger, Nimbra, NimbraConfig> {
public:
    static constexpr const char* kLogDefaultsButton = "Log Default Variables";
    static constexpr const char* kLogCacheButton = "Log Cached Variables";

    /// "{key} = {value}" for each entry, as the buttons log them.
    static void LogDefaultVariables();
    static void LogCachedVariables();

protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;
};

}  // namespace BrenmoorGames::NimbraModule
