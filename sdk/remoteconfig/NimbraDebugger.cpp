#include "sdk/remoteconfig/NimbraDebugger.h"

#include <climits>

#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/remoteconfig/NimbraUtility.h"

namespace BrenmoorGames::NimbraModule {
namespace {
void LogEntries(const VaultryModule::ValueMap& entries) {
    auto& log = Nimbra::Instance().Logger();
    for (const auto& [key, value] : entries) log.DebugFormat("{0} = {1}", key, NimbraUtility::Describe(value));
}
}  // namespace

void NimbraDebugger::LogDefaultVariables() { LogEntries(Nimbra::Instance().DefaultRemoteVariables()); }
void NimbraDebugger::LogCachedVariables() { LogEntries(Nimbra::Cache().Values()); }

void NimbraDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    // Each provider's readiness is part of the module's state, so it shows without expanding,
    // right after the base's own entries (which take the lowest priorities).
    int priority = INT_MIN + 5;
    for (const auto& [name, service] : Nimbra::Services())
        AddRequiredView(name, [service = service] { return service->Ready(); }, priority++);
}

void NimbraDebugger::InitializeOptionalParameters() {
    AddOptionalButton(kLogDefaultsButton, [] { LogDefaultVariables(); }, 1);
    AddOptionalButton(kLogCacheButton, [] { LogCachedVariables(); }, 2);
}

}  // namespace BrenmoorGames::NimbraModule
