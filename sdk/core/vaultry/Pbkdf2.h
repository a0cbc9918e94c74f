#pragma once
// PBKDF2 (RFC 2898) with HMAC-SHA1, as the stores derive their keys: byte for byte what
// OpenSSL's PKCS5_PBKDF2_HMAC_SHA1 gives. The HMAC's padded key states are hashed once
// per derivation, so each iteration is two compressions of a 20-byte message.
#include <cstdint>
#include <span>

#include "sdk/core/vaultry/Sha1.h"

namespace BrenmoorGames::VaultryModule {

/// Fills `out` (any length) from `password` and `salt`; `iterations` must be at least 1.
void Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, int iterations,
                    std::span<std::uint8_t> out, Sha1Rounds rounds = Sha1Rounds::Fastest);

}  // namespace BrenmoorGames::VaultryModule
