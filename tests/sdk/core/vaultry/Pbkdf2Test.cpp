/*
 * Checks the SHA-1 and PBKDF2 code against published vectors and against OpenSSL. RoundsHere()
 * finds the compression variants that can run on this machine, and the comparison tests repeat
 * their cases for each of them, so a fault in one variant can't hide behind a faster one. Results
 * are compared as hex text, which makes a failure readable, and the message names the variant and
 * the sizes involved.
 */
#include "sdk/core/vaultry/Pbkdf2.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "sdk/core/vaultry/Sha1.h"

using namespace BrenmoorGames::VaultryModule;

namespace {

std::vector<std::uint8_t> AsBytes(std::string_view text) { return {text.begin(), text.end()}; }

// The standard fixes the output of mt19937 for a given seed, so these bytes are the same on every
// platform and a failing case can be repeated. The low 8 bits of each number are kept.
std::vector<std::uint8_t> SeededBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (auto b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

// The size of out tells the derivation how many bytes to produce, so it is set before the call.
std::vector<std::uint8_t> Ours(const std::vector<std::uint8_t>& password, const std::vector<std::uint8_t>& salt,
                               int iterations, std::size_t length, Sha1Rounds rounds) {
    std::vector<std::uint8_t> out(length);
    Pbkdf2HmacSha1(password, salt, iterations, out, rounds);
    return out;
}

std::vector<std::uint8_t> OpenSsl(const std::vector<std::uint8_t>& password, const std::vector<std::uint8_t>& salt,
                                  int iterations, std::size_t length) {
    std::vector<std::uint8_t> out(length);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                                     salt.data(), static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                                     out.data()),
              1);
    return out;
}

// Every compression this CPU and this OpenSSL build have.
std::vector<Sha1Rounds> RoundsHere() {
    std::vector<Sha1Rounds> here;
    // Fastest is not in the list: it stands for a choice among variants, and those are tested here
    // by name.
    for (auto rounds : {Sha1Rounds::Instructions, Sha1Rounds::OpenSsl, Sha1Rounds::Portable}) {
        if (Sha1::Available(rounds)) here.push_back(rounds);
    }
    return here;
}

const char* Name(Sha1Rounds rounds) {
    switch (rounds) {
        case Sha1Rounds::Instructions: return "SHA instructions";
        case Sha1Rounds::OpenSsl: return "OpenSSL's block function";
        case Sha1Rounds::Portable: return "portable";
        case Sha1Rounds::Fastest: break;
    }
    return "fastest";
}

}  // namespace

// Lengths around the padding's edges: the end marker and the length fitting in the last
// block or spilling into one more.
TEST(Sha1Test, DigestsMatchOpenSsl) {
    for (const Sha1Rounds rounds : RoundsHere()) {
        // SHA-1 adds a marker byte and an 8-byte length: 55 + 9 fills one 64-byte block exactly,
        // while 56 needs a second. 119 and 120 repeat that edge one block later.
        for (std::size_t length : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
            const auto message = SeededBytes(length, static_cast<std::uint32_t>(length));
            std::array<std::uint8_t, 20> expected{};
            ASSERT_EQ(EVP_Digest(message.data(), message.size(), expected.data(), nullptr, EVP_sha1(), nullptr), 1);
            Sha1 hash(rounds);
            // In two uneven pieces, so the buffering between updates is exercised.
            hash.Update(std::span(message).first(length / 3));
            // For 120 bytes the pieces are 40 and 80: the second completes the first block with 24
            // bytes and leaves 56 in the buffer for Finish().
            hash.Update(std::span(message).subspan(length / 3));
            EXPECT_EQ(Hex(Sha1::BytesOf(hash.Finish())), Hex(expected)) << Name(rounds) << ", " << length << " bytes";
        }
    }
}

TEST(Pbkdf2Test, Rfc6070Vectors) {
    struct Case {
        std::string_view password;
        std::string_view salt;
        int iterations;
        std::string_view key;
    };
    using namespace std::string_view_literals;
    // The last case needs the sv suffix: a view made from a plain literal ends at the first zero
    // byte, which would cut the password to "pass" and the salt to "sa".
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Sha1Rounds rounds : RoundsHere()) {
        for (const auto& c : cases) {
            // Two hex digits per byte, so the expected key also sets the length: 40 digits ask for
            // 20 bytes, while 50 ask for 25 and so reach into a second 20-byte block.
            const auto key = Ours(AsBytes(c.password), AsBytes(c.salt), c.iterations, c.key.size() / 2, rounds);
            EXPECT_EQ(Hex(key), c.key) << Name(rounds) << ", " << c.password << ", " << c.iterations;
        }
    }
}

// Keys up to, at and past the HMAC block (past it the key is hashed first, as the
// stores' 100-byte passphrase is), salts from none to several blocks, and outputs of one
// block, of the stores' 32 bytes and of three blocks. Two iterations already run the
// chaining; the stores' 1000 run for the stores' salt size only, to keep the test quick.
TEST(Pbkdf2Test, MatchesOpenSslAcrossPasswordsSaltsIterationsAndLengths) {
    // Each random input has its own seed, so no password or salt is the beginning of another.
    const std::vector<std::uint8_t> passwords[] = {{}, AsBytes("password"), SeededBytes(64, 1), SeededBytes(65, 2),
                                                   SeededBytes(100, 3)};
    const std::vector<std::uint8_t> salts[] = {{}, AsBytes("salt"), SeededBytes(32, 4), SeededBytes(200, 5)};
    for (const Sha1Rounds rounds : RoundsHere()) {
        for (const auto& password : passwords) {
            for (const auto& salt : salts) {
                for (int iterations : {1, 2, 1000}) {
                    // Leaves 135 comparisons per variant: 5 passwords x 4 salts x 2 counts x 3
                    // lengths, plus 5 x 3 at 1000 iterations.
                    if (iterations == 1000 && salt.size() != 32) continue;
                    // One block is 20 bytes, so 32 takes 12 bytes of the second block and 41 a
                    // single byte of the third, which checks that the last block is cut and not
                    // written whole.
                    for (std::size_t length : {20u, 32u, 41u}) {
                        EXPECT_EQ(Hex(Ours(password, salt, iterations, length, rounds)),
                                  Hex(OpenSsl(password, salt, iterations, length)))
                            << Name(rounds) << ": password of " << password.size() << " bytes, salt of "
                            << salt.size() << ", " << iterations << " iterations, " << length << " bytes out";
                    }
                }
            }
        }
    }
}

TEST(Pbkdf2Test, RejectsZeroIterations) {
    std::array<std::uint8_t, 20> out{};
    // Zero iterations must throw instead of returning a key that no round has touched.
    EXPECT_THROW(Pbkdf2HmacSha1(AsBytes("password"), AsBytes("salt"), 0, out), std::invalid_argument);
}
