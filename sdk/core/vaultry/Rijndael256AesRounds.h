#pragma once
// Rijndael-256 rounds on the CPU's AES instructions: the 256-bit state is two 128-bit
// halves, and each round first moves bytes between and within the halves so that the
// instructions' own 128-bit ShiftRows lands every byte where the 256-bit one puts it.
// Only built for x86-64; elsewhere Available() is false and the table rounds are used.
#include <cstddef>
#include <cstdint>

namespace BrenmoorGames::VaultryModule::AesRounds {

/// Whether this CPU has AES-NI, SSSE3 and SSE4.1 (checked once).
bool Available();

/// CBC over `size` bytes (a multiple of 32) in place. `keys` is the 15 round keys of
/// 32 bytes each, in block byte order: the forward schedule for encryption, the
/// equivalent inverse cipher's for decryption. Call only when Available().
void EncryptCbc(const std::uint32_t* keys, std::uint8_t* data, std::size_t size, const std::uint8_t* iv);
void DecryptCbc(const std::uint32_t* keys, std::uint8_t* data, std::size_t size, const std::uint8_t* iv);

}  // namespace BrenmoorGames::VaultryModule::AesRounds
