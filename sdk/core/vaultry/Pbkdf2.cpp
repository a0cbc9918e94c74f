/*
 * The output is filled in 20-byte blocks, each the XOR of a chain of MACs that starts from the
 * salt and the block's number. One Hmac object serves the whole derivation: its constructor turns
 * the password into two saved SHA-1 states, and each MAC resumes from copies of them. Of handles
 * the first message of a chain, which may have any length, and OfDigest the 20-byte ones after it.
 * Intermediate secrets are wiped as soon as they are used up.
 */
#include "sdk/core/vaultry/Pbkdf2.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <openssl/crypto.h>

namespace BrenmoorGames::VaultryModule {
namespace {

template <typename T>
void Wipe(T& secret) {
    // `sizeof secret` covers the contents only for types that store their elements inline, such as
    // std::array; a vector would not be wiped properly.
    OPENSSL_cleanse(secret.data(), sizeof secret);
}

// HMAC-SHA1 under one key, with the states after the key's inner and outer pad blocks
// computed once. Wiped when it goes out of scope: the states stand in for the key.
class Hmac {
public:
    Hmac(std::span<const std::uint8_t> key, Sha1Rounds rounds)
        : rounds_(rounds), compress_(Sha1::CompressionFor(rounds)) {
        std::array<std::uint8_t, Sha1::kBlockSize> block{};
        // HMAC wants a key of exactly one block. A 70-byte password is replaced by its 20-byte
        // digest and 44 zeros; a 10-byte one is just followed by 54 zeros.
        if (key.size() > block.size()) {
            Sha1 hash(rounds);
            hash.Update(key);
            auto digest = Sha1::BytesOf(hash.Finish());
            std::copy(digest.begin(), digest.end(), block.begin());
            Wipe(digest);
        } else {
            std::copy(key.begin(), key.end(), block.begin());
        }
        // PadState calls compress_, which the initialiser list has already set by now.
        inner_ = PadState(block, 0x36);
        outer_ = PadState(block, 0x5C);
        Wipe(block);
    }
    ~Hmac() {
        Wipe(inner_);
        Wipe(outer_);
    }
    // Not copyable, so the key states exist in one object only.
    Hmac(const Hmac&) = delete;
    Hmac& operator=(const Hmac&) = delete;

    /// The MAC of any message.
    Sha1::State Of(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second) const {
        // Resumes after the inner pad block; the 1 counts that block, so the final length includes
        // its 64 bytes.
        Sha1 inner(inner_, 1, rounds_);
        inner.Update(first);
        inner.Update(second);
        auto innerDigest = inner.Finish();
        auto mac = Outer(innerDigest);
        Wipe(innerDigest);
        return mac;
    }

    /// The MAC of a 20-byte message (a previous MAC): one block after each pad.
    Sha1::State OfDigest(const Sha1::State& message) const {
        // Works on a copy, as inner_ has to serve every later MAC.
        Sha1::State inner = inner_;
        compress_(inner, DigestBlock(message));
        auto mac = Outer(inner);
        Wipe(inner);
        return mac;
    }

private:
    Sha1::State Outer(const Sha1::State& innerDigest) const {
        Sha1::State outer = outer_;
        compress_(outer, DigestBlock(innerDigest));
        return outer;
    }

    Sha1::State PadState(const std::array<std::uint8_t, Sha1::kBlockSize>& key, std::uint8_t pad) const {
        std::array<std::uint8_t, Sha1::kBlockSize> padded;
        std::transform(key.begin(), key.end(), padded.begin(), [pad](std::uint8_t b) { return b ^ pad; });
        Sha1::Words words = Sha1::WordsOf(padded);
        Sha1::State state = Sha1::kInitialState;
        compress_(state, words);
        Wipe(padded);
        Wipe(words);
        return state;
    }

    // A digest hashed after one pad block: the digest, the 0x80 end marker, zeros and the
    // length in bits of pad and digest.
    static Sha1::Words DigestBlock(const Sha1::State& digest) {
        // (64 + 20) * 8 = 672 bits. The message fits a single block: 5 digest words, the marker, 9
        // zero words and the length make 16.
        constexpr std::uint32_t kBits = (Sha1::kBlockSize + Sha1::kDigestSize) * 8;
        return {digest[0], digest[1], digest[2], digest[3], digest[4], 0x80000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, kBits};
    }

    Sha1Rounds rounds_;
    Sha1::Compression compress_;
    Sha1::State inner_;
    Sha1::State outer_;
};

}  // namespace

void Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, int iterations,
                    std::span<std::uint8_t> out, Sha1Rounds rounds) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    const Hmac hmac(password, rounds);
    // Block numbers start at 1 and are hashed as four big-endian bytes after the salt. An empty
    // `out` skips the loop.
    for (std::uint32_t blockIndex = 1; !out.empty(); ++blockIndex) {
        const std::array<std::uint8_t, 4> index{static_cast<std::uint8_t>(blockIndex >> 24),
                                                static_cast<std::uint8_t>(blockIndex >> 16),
                                                static_cast<std::uint8_t>(blockIndex >> 8),
                                                static_cast<std::uint8_t>(blockIndex)};
        Sha1::State u = hmac.Of(salt, index);
        Sha1::State sum = u;
        // Starts at 1 because the first MAC is already in `sum`; with one iteration the loop does
        // not run.
        for (int i = 1; i < iterations; ++i) {
            u = hmac.OfDigest(u);
            for (std::size_t w = 0; w < sum.size(); ++w) sum[w] ^= u[w];
        }
        auto bytes = Sha1::BytesOf(sum);
        // The last block may be cut short: a 32-byte key takes 20 bytes from block 1 and 12 from
        // block 2.
        const std::size_t taken = std::min(out.size(), bytes.size());
        std::copy_n(bytes.begin(), taken, out.begin());
        out = out.subspan(taken);
        Wipe(u);
        Wipe(sum);
        Wipe(bytes);
    }
}

}  // namespace BrenmoorGames::VaultryModule
