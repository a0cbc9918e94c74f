/*
 * Pins down the stored blob format, salt, IV and padded ciphertext, by taking blobs apart with
 * OpenSSL's key derivation and mcrypt's cipher instead of trusting Encrypt and Decrypt to agree
 * with each other. The remaining tests cover the fresh random header of each blob, the refusal of
 * blobs with an impossible length, and a fixed blob that must stay readable. The key comes from
 * the passphrase built in as WRAPLING_STORE_PASSPHRASE, so the fixed blob can only be checked in
 * builds that use the matching one.
 */
#include "sdk/core/vaultry/Encryptor.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "sdk/core/vaultry/McryptOracle.h"

using BrenmoorGames::VaultryModule::Encryptor;

namespace {

std::vector<std::uint8_t> TextBytes(std::string_view text) { return {text.begin(), text.end()}; }

// Reads two digits per byte, so "6b58" gives 0x6b, 0x58. The i + 1 bound leaves out a single digit
// at the end and is also right for an empty string.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Writes the high half of each byte first, in lower case, which the comparison with a literal
// digest relies on.
std::string Sha1Hex(std::string_view text) {
    std::array<std::uint8_t, 20> digest{};
    EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_sha1(), nullptr);
    std::string hex;
    for (auto b : digest) {
        constexpr std::string_view kDigits = "0123456789abcdef";
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

}  // namespace

TEST(EncryptorTest, BlobIsSaltIvAndPaddedCiphertextThatMcryptDecrypts) {
    // Lengths on both sides of the 32-byte block edge: 31 bytes need one byte of padding and give
    // a 96-byte blob, while 32 need a whole block of it and give 128.
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 100u}) {
        const std::vector<std::uint8_t> plain(length, static_cast<std::uint8_t>('a' + length % 26));
        const auto blob = Encryptor::Encrypt(plain);
        // salt(32) | iv(32) | ciphertext padded to whole 32-byte blocks, one full block of
        // padding when the plaintext already fills its last block.
        ASSERT_EQ(blob.size(), 64 + (length / 32 + 1) * 32) << length;

        // Independently: the key from PBKDF2-HMAC-SHA1 over the salt, then mcrypt's cipher.
        constexpr std::string_view passphrase = WRAPLING_STORE_PASSPHRASE;
        std::array<std::uint8_t, 32> key{};
        // The salt is read from the first 32 bytes of the blob itself. The 1000 iterations and the
        // 32-byte key are part of the format: changing either in the encryptor makes existing
        // blobs unreadable.
        ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()), blob.data(), 32, 1000,
                                         32, key.data()),
                  1);
        auto decrypted = testsupport::McryptRijndael256Cbc(testsupport::McryptDirection::Decrypt, key,
                                                           std::span(blob).subspan(32, 32),
                                                           std::span(blob).subspan(64));
        // Each padding byte holds the padding's length, so the last byte tells how much to cut:
        // 100 bytes of text leave 4 in the last block and get 28 bytes of value 28. It is asserted
        // before use because a wrong value could exceed the buffer's size.
        const std::size_t padding = decrypted.back();
        ASSERT_EQ(padding, 32 - length % 32) << length;
        for (std::size_t i = decrypted.size() - padding; i < decrypted.size(); ++i) EXPECT_EQ(decrypted[i], padding);
        decrypted.resize(decrypted.size() - padding);
        EXPECT_EQ(decrypted, plain) << length;

        EXPECT_EQ(Encryptor::Decrypt(blob), plain) << length;
    }
}

TEST(EncryptorTest, EqualInputsGetFreshSaltAndIv) {
    const auto plain = TextBytes("the same contents");
    const auto first = Encryptor::Encrypt(plain);
    const auto second = Encryptor::Encrypt(plain);
    // Salt and IV are compared separately, since a fresh salt alone would already make the two
    // blobs differ.
    EXPECT_FALSE(std::equal(first.begin(), first.begin() + 32, second.begin()));
    EXPECT_FALSE(std::equal(first.begin() + 32, first.begin() + 64, second.begin() + 32));
    EXPECT_EQ(Encryptor::Decrypt(first), plain);
    EXPECT_EQ(Encryptor::Decrypt(second), plain);
}

TEST(EncryptorTest, RejectsMalformedBlobs) {
    // 17 bytes of text make a 96-byte blob, from which the cases below cut 63 bytes (one short of
    // the header), 64 (header without ciphertext) and 95 (last block incomplete).
    const auto good = Encryptor::Encrypt(TextBytes("some stored bytes"));
    auto shortHeader = std::vector<std::uint8_t>(good.begin(), good.begin() + 63);
    auto headerOnly = std::vector<std::uint8_t>(good.begin(), good.begin() + 64);
    auto ragged = std::vector<std::uint8_t>(good.begin(), good.end() - 1);
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"empty", {}},
        {"shorter than the header", shortHeader},
        {"no ciphertext", headerOnly},
        {"ragged ciphertext", ragged},
    };
    for (const auto& [name, blob] : cases) {
        EXPECT_THROW(Encryptor::Decrypt(blob), std::runtime_error) << name;
    }
}

// A blob saved when the key came from OpenSSL's PBKDF2, under the build's default
// passphrase (named here by its SHA-1 only): existing stores keep opening.
TEST(EncryptorTest, OpensABlobSavedByEarlierBuilds) {
    // Under another passphrase the derived key differs and the blob can't open, so the test is
    // skipped, not failed.
    if (Sha1Hex(WRAPLING_STORE_PASSPHRASE) != "9ac9a2532d77c161d78adfa11f01033a7c3dded9") {
        GTEST_SKIP() << "the blob was saved under the default store passphrase";
    }
    const auto blob = FromHex(
        "6b58d479fd6700972d42279390540f67d7ec50ae3d2b0b635dd0affabd119eab8549edef6a30d69d76f30266aac97d72727d3d4925f4d6"
        "170f20f844cfb103c9c573cbfd086120d7bc886e4d9b2c2aeb571a7c3525884f8569bb5bd2190edf1d63a65f6f56e2b9ec16c694a6a134"
        "70e6636bd0fba324c4874c2cd6fb634b717595ddc86dc50908f53e165716d942fb8e9cd40a549c761d0730b0f9ccc4842c74");
    EXPECT_EQ(Encryptor::Decrypt(blob),
              TextBytes("{\"coins\":1250,\"name\":\"fixture saved before the key derivation moved\"}"));
}
