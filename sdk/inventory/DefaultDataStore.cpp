/*
 * Opens the preferences-backed store for the inventory, or returns null when there is no current
 * World, which Hoardly reports as a failed initialization.
 */
#include "sdk/inventory/DefaultDataStore.h"

#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/inventory/Hoardly.h"

namespace BrenmoorGames::HoardlyModule {

std::unique_ptr<VaultryModule::Vaultry> DefaultDataStore::GetVaultry(VaultryModule::VaultryErrorHandler onError) {
    if (!engine::World::HasCurrent()) return nullptr;
    const HoardlyConfig* config = Hoardly::Config();
    return VaultryModule::Vaultry::FromPreferences(kStoreId, std::move(onError), config && config->AutoSave);
}

}  // namespace BrenmoorGames::HoardlyModule
