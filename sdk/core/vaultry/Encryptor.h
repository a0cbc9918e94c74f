#pragma once
// The stores' cipher: salt(32) | iv(32) | Rijndael-256-CBC ciphertext with PKCS#7 padding,
// keyed by PBKDF2-HMAC-SHA1 (1000 iterations) of the build's store passphrase and the salt.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace BrenmoorGames::VaultryModule {

class Encryptor {
public:
    static constexpr std::size_t kSaltSize = 32;
    static constexpr std::size_t kIvSize = 32;
    static constexpr std::size_t kHeaderSize = kSaltSize + kIvSize;
    static constexpr int kKeyDerivationIterations = 1000;

    /// Fresh salt and iv every call, so equal inputs give different outputs.
    /// Throws std::runtime_error when the random source fails.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plainBytes);
    /// Throws std::runtime_error for a short blob, a ragged ciphertext or bad padding.
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> encryptedBytes);
    /// From the platform's cryptographic random source.
    static std::array<std::uint8_t, 32> Generate256BitsOfRandomEntropy();
};

}  // namespace BrenmoorGames::VaultryModule
