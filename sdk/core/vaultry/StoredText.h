#pragma once
// The text a store is kept as: Base64 of the encrypted encoding of its whole map.
#include <string>
#include <string_view>

#include "sdk/core/vaultry/Value.h"

namespace BrenmoorGames::VaultryModule {

class StoredText {
public:
    /// Throws std::runtime_error when the map cannot be encoded or encrypted.
    static std::string Make(const ValueMap& values);
    /// Throws std::runtime_error for any text Make did not produce.
    static ValueMap Read(std::string_view text);
};

}  // namespace BrenmoorGames::VaultryModule
