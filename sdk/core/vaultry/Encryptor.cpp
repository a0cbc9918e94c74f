/*
 * Encrypt draws a salt and an iv, derives a key from the salt and the build's passphrase, and
 * encrypts the padded input in place behind the header. Decrypt checks the lengths, reads salt and
 * iv back from the header, derives the same key and strips the padding. Because both values travel
 * in the blob, nothing but the passphrase has to be shared between the two calls.
 */
#include "sdk/core/vaultry/Encryptor.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "sdk/core/vaultry/Pbkdf2.h"
#include "sdk/core/vaultry/Rijndael256.h"

#ifndef WRAPLING_STORE_PASSPHRASE
#error "WRAPLING_STORE_PASSPHRASE must be defined by the build"
#endif

namespace BrenmoorGames::VaultryModule {
namespace {

constexpr std::size_t kBlock = Rijndael256::kBlockSize;

// Wiped when it goes out of scope: the derived key must not linger in freed memory.
struct DerivedKey {
    std::array<std::uint8_t, Rijndael256::kKeySize> bytes{};
    // OPENSSL_cleanse is used because a plain memset before destruction may be optimised away.
    ~DerivedKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

void DeriveKey(std::span<const std::uint8_t> salt, DerivedKey& key) {
    constexpr std::string_view passphrase = WRAPLING_STORE_PASSPHRASE;
    const std::span passphraseBytes(reinterpret_cast<const std::uint8_t*>(passphrase.data()), passphrase.size());
    // Salt, passphrase and iteration count all shape the key, so changing the passphrase or the
    // count makes existing blobs unreadable.
    Pbkdf2HmacSha1(passphraseBytes, salt, Encryptor::kKeyDerivationIterations, key.bytes);
}

}  // namespace

std::array<std::uint8_t, 32> Encryptor::Generate256BitsOfRandomEntropy() {
    std::array<std::uint8_t, 32> bytes;
    // RAND_bytes returns 1 only on success; on any other result the uninitialised array must not
    // be used.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the random source failed");
    }
    return bytes;
}

std::vector<std::uint8_t> Encryptor::Encrypt(std::span<const std::uint8_t> plainBytes) {
    const auto salt = Generate256BitsOfRandomEntropy();
    const auto iv = Generate256BitsOfRandomEntropy();
    DerivedKey key;
    DeriveKey(salt, key);

    // Between 1 and a full block, never 0, so Decrypt always finds a count to read. With 32-byte
    // blocks, 20 bytes get 12 of padding and 32 bytes get another 32.
    const std::size_t padding = kBlock - plainBytes.size() % kBlock;
    std::vector<std::uint8_t> blob;
    blob.reserve(kHeaderSize + plainBytes.size() + padding);
    blob.insert(blob.end(), salt.begin(), salt.end());
    blob.insert(blob.end(), iv.begin(), iv.end());
    blob.insert(blob.end(), plainBytes.begin(), plainBytes.end());
    blob.insert(blob.end(), padding, static_cast<std::uint8_t>(padding));

    Rijndael256 cipher(key.bytes);
    // Only the part after the header is encrypted; salt and iv must stay readable for Decrypt.
    cipher.EncryptCbc(std::span(blob).subspan(kHeaderSize), iv);
    return blob;
}

std::vector<std::uint8_t> Encryptor::Decrypt(std::span<const std::uint8_t> encryptedBytes) {
    // Padding adds at least one byte, so even empty input encrypts to the header plus one block.
    // This also guarantees that back() below has a byte to read.
    if (encryptedBytes.size() < kHeaderSize + kBlock) throw std::runtime_error("encrypted data is too short");
    if ((encryptedBytes.size() - kHeaderSize) % kBlock != 0) {
        throw std::runtime_error("ciphertext length is not a multiple of the block size");
    }
    const auto salt = encryptedBytes.first<kSaltSize>();
    const auto iv = encryptedBytes.subspan<kSaltSize, kIvSize>();
    DerivedKey key;
    DeriveKey(salt, key);

    std::vector<std::uint8_t> plain(encryptedBytes.begin() + kHeaderSize, encryptedBytes.end());
    Rijndael256 cipher(key.bytes);
    cipher.DecryptCbc(plain, iv);

    const std::uint8_t padding = plain.back();
    // The range is tested first, so that `plain.end() - padding` can't step before the start of
    // the buffer.
    const bool paddingValid = padding >= 1 && padding <= kBlock &&
                              std::all_of(plain.end() - padding, plain.end(), [&](std::uint8_t b) { return b == padding; });
    if (!paddingValid) {
        // The rejected output is wiped before the throw frees it.
        OPENSSL_cleanse(plain.data(), plain.size());
        throw std::runtime_error("wrong padding");
    }
    plain.resize(plain.size() - padding);
    return plain;
}

}  // namespace BrenmoorGames::VaultryModule
