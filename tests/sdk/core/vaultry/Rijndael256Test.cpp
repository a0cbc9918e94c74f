/*
 * Compares the Rijndael code with outside references: the 16-byte block form with a published
 * AES-256 vector, and the 32-byte block form in CBC mode with libmcrypt. The CBC test runs once
 * for each round implementation and checks encryption and decryption separately, so two errors
 * that cancel out in a round trip would still be seen.
 */
#include "sdk/core/vaultry/Rijndael256.h"

#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/core/vaultry/McryptOracle.h"

using namespace BrenmoorGames::VaultryModule;
using testsupport::McryptDirection;
using testsupport::McryptRijndael256Cbc;

namespace {

// Takes the generator by reference so that each call continues its sequence; a copy would make key
// and IV equal. The distribution is over int because the standard doesn't allow it over a byte
// type.
std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t n) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    return bytes;
}

}  // namespace

// The 4-column instance is AES-256, so the shared round code meets the FIPS-197 C.3 vector.
TEST(Rijndael256Test, FourColumnBlockMatchesAes256ReferenceVector) {
    std::array<std::uint8_t, 32> key;
    // The key is simply the bytes 00 to 1f in order.
    for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(i);
    const std::array<std::uint8_t, 16> plain = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                                0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    const std::array<std::uint8_t, 16> expected = {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf,
                                                   0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89};
    RijndaelCipher<4> aes(key);
    std::array<std::uint8_t, 16> cipher{};
    aes.EncryptBlock(plain.data(), cipher.data());
    EXPECT_EQ(cipher, expected);
    std::array<std::uint8_t, 16> back{};
    aes.DecryptBlock(cipher.data(), back.data());
    EXPECT_EQ(back, plain);
}

namespace BrenmoorGames::VaultryModule {
// Names the rounds in a case's name and in failure messages.
void PrintTo(RijndaelRounds rounds, std::ostream* out) {
    *out << (rounds == RijndaelRounds::Portable ? "TableRounds" : "AesInstructions");
}
}  // namespace BrenmoorGames::VaultryModule

// Each round code on its own against libmcrypt: the AES-instruction rounds where this CPU
// has them, and the table rounds, which every other CPU and the browser build run.
class Rijndael256RoundsTest : public ::testing::TestWithParam<RijndaelRounds> {};

TEST_P(Rijndael256RoundsTest, CbcMatchesMcryptBothWays) {
    std::mt19937 random(20240611);
    // Covers single blocks, short odd and even runs and a longer one of 32 blocks (1024 bytes),
    // each with 20 random keys, IVs and texts.
    for (std::size_t blocks : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 32u}) {
        for (int round = 0; round < 20; ++round) {
            const auto key = RandomBytes(random, 32);
            const auto iv = RandomBytes(random, 32);
            const auto plain = RandomBytes(random, blocks * 32);
            // The span has a fixed size, so the count passed with the pointer must be exactly 32.
            Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32), GetParam());
            // Fastest may settle for the table rounds, which the Portable case already covers. The
            // check comes before the first comparison, so such a run is reported as skipped and
            // not as a pass.
            if (GetParam() == RijndaelRounds::Fastest && !cipher.usesAesInstructions())
                GTEST_SKIP() << "this CPU has no AES instructions";
            const std::span<const std::uint8_t, 32> ivSpan(iv.data(), 32);

            // The cipher works in place, so it gets a copy and plain stays intact for the
            // comparison.
            auto ours = plain;
            cipher.EncryptCbc(ours, ivSpan);
            ASSERT_EQ(ours, McryptRijndael256Cbc(McryptDirection::Encrypt, key, iv, plain)) << blocks << " blocks";

            const auto theirs = McryptRijndael256Cbc(McryptDirection::Encrypt, key, iv, plain);
            // Decrypts mcrypt's output and not our own, so decryption is judged independently of
            // EncryptCbc.
            auto decrypted = theirs;
            cipher.DecryptCbc(decrypted, ivSpan);
            ASSERT_EQ(decrypted, plain) << blocks << " blocks";
        }
    }
}

// The suffix of each case comes from PrintTo, whose words have no spaces or dashes because test
// names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rounds, Rijndael256RoundsTest,
                         ::testing::Values(RijndaelRounds::Fastest, RijndaelRounds::Portable),
                         ::testing::PrintToStringParamName());
