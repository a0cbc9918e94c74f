#pragma once
// SHA-1 compression on the CPU's SHA instructions. Only built for x86-64; elsewhere
// Available() is false and the portable rounds are used.
#include <cstdint>

namespace BrenmoorGames::VaultryModule::Sha1Instructions {

/// Whether this CPU has the SHA extensions, SSSE3 and SSE4.1 (checked once).
bool Available();

/// One block: `state` is the five chaining words, `words` the block's sixteen
/// big-endian words already decoded. Call only when Available().
void Compress(std::uint32_t* state, const std::uint32_t* words);

}  // namespace BrenmoorGames::VaultryModule::Sha1Instructions
