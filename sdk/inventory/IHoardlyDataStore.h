#pragma once
#include <memory>

#include "sdk/core/vaultry/Vaultry.h"

namespace BrenmoorGames::HoardlyModule {

/// Where the inventory's encrypted store comes from.
class IHoardlyDataStore {
public:
    virtual ~IHoardlyDataStore() = default;
    /// The store to use; `onError` hears when it cannot be read. The caller owns it.
    virtual std::unique_ptr<VaultryModule::Vaultry> GetVaultry(VaultryModule::VaultryErrorHandler onError) = 0;
};

}  // namespace BrenmoorGames::HoardlyModule
