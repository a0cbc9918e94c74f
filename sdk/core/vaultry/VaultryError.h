#pragma once
#include <cstdint>
#include <functional>

namespace BrenmoorGames::VaultryModule {

enum class VaultryError : std::uint8_t { Unknown = 0, CorruptedFile = 1 };

/// Told when a store's saved text cannot be read back or its contents cannot be written.
using VaultryErrorHandler = std::function<void(VaultryError)>;

}  // namespace BrenmoorGames::VaultryModule
