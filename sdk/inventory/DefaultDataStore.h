#pragma once
#include "sdk/core/foundation/Singleton.h"
#include "sdk/inventory/IHoardlyDataStore.h"

namespace BrenmoorGames::HoardlyModule {

/// The preferences-backed store "hoardly", saving by itself when the module auto-saves.
class DefaultDataStore final : public IHoardlyDataStore, public Toolkin::Singleton<DefaultDataStore> {
public:
    static constexpr const char* kStoreId = "hoardly";

    std::unique_ptr<VaultryModule::Vaultry> GetVaultry(VaultryModule::VaultryErrorHandler onError) override;
};

}  // namespace BrenmoorGames::HoardlyModule
