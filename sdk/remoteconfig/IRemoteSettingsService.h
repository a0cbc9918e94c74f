#pragma once
#include <string>

#include "sdk/core/lifecycle/IAsyncInitialize.h"
#include "sdk/core/vaultry/Value.h"
#include "sdk/remoteconfig/RemoteFieldType.h"

namespace BrenmoorGames::NimbraModule {

/// A provider of remote values for Nimbra, registered by name with Nimbra::RegisterService.
/// A service built on Toolkin::Service forwards the first three to its base. Main thread.
class IRemoteSettingsService : public Toolkin::IAsyncInitialize {
public:
    /// Starts the provider; its outcome reaches WhenReady.
    virtual void Initialize() = 0;
    /// The provider finished initializing successfully.
    virtual bool Ready() const = 0;
    /// The provider's current value for `key`, converted for a field of `type`: a Bool,
    /// Int32, Int64, Float, Double or String value as the type asks (an enumeration member
    /// travels as its Int32 value, a raw provider integer as Int64; `Other` as String).
    /// Null when the provider has no value for the key. Throws when the value does not
    /// convert (a 32-bit field answered beyond its range); Nimbra logs that and keeps the
    /// previous cache entry.
    virtual VaultryModule::Value GetValue(RemoteFieldType type, const std::string& key) = 0;
};

}  // namespace BrenmoorGames::NimbraModule
