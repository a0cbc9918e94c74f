#pragma once
// Standard-alphabet Base64 with padding. Decoding is strict (canonical form only), so
// every change to an encoded text changes the decoded bytes or is rejected.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BrenmoorGames::VaultryModule {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// Throws std::runtime_error for anything but the canonical encoding of some bytes.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace BrenmoorGames::VaultryModule
