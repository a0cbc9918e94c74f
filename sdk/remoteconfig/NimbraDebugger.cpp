#include "sdk/remoteconfig/NimbraDebugger.h"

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

void NimbraDebugger::InitializeOptionalParameters() {
    int priority = 1;
    AddOptionalButton(kLogDefaultsButton, [] { LogDefaultVariables(); }, priority++);
    AddOptionalButton(kLogCacheButton, [] { LogCachedVariables(); }, priority++);
    for (const auto& [name, service] : Nimbra::Services())
        AddOptionalView(name, [service = service] { return service->Ready(); }, priority++);
}

}  // namespace BrenmoorGames::NimbraModule
