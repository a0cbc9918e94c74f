/*
 * Computes SHA-1 over a stream by collecting bytes in a 64-byte buffer and passing each full
 * block, decoded to words, to a compression function chosen once at construction. The three
 * compressions share one signature and each adds its result into the state it is given, so callers
 * can swap them freely or call one directly without a hasher object. Finish pads in the same
 * buffer and advances the same state, so it must come after the last Update and run once.
 */
#include "sdk/core/vaultry/Sha1.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include "sdk/core/vaultry/Sha1Instructions.h"

namespace BrenmoorGames::VaultryModule {
namespace {

// Shifts put the top byte first whatever the host's byte order: 0x67452301 becomes 67 45 23 01.
template <std::size_t N>
std::array<std::uint8_t, 4 * N> BigEndianBytes(const std::array<std::uint32_t, N>& words) {
    std::array<std::uint8_t, 4 * N> bytes;
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < 4; ++j) bytes[4 * i + j] = static_cast<std::uint8_t>(words[i] >> (24 - 8 * j));
    }
    return bytes;
}

// Bit by bit, b selects: where b is 1 the two d terms cancel and leave c, where b is 0 the result
// is d.
struct Choose {
    std::uint32_t operator()(std::uint32_t b, std::uint32_t c, std::uint32_t d) const { return d ^ (b & (c ^ d)); }
};
struct Parity {
    std::uint32_t operator()(std::uint32_t b, std::uint32_t c, std::uint32_t d) const { return b ^ c ^ d; }
};
// A result bit is 1 when at least two of the three inputs have it set.
struct Majority {
    std::uint32_t operator()(std::uint32_t b, std::uint32_t c, std::uint32_t d) const {
        return (b & c) | (d & (b | c));
    }
};

// One round. The callers rotate which variable plays which part instead of moving five
// values each round, so the rounds compile to the arithmetic alone.
template <typename F>
inline void Round(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e,
                  std::uint32_t k, std::uint32_t w) {
    // e must be updated first, because the round function takes b before its rotation.
    e += std::rotl(a, 5) + F{}(b, c, d) + k + w;
    b = std::rotl(b, 30);
}

// Twenty rounds that share one round function, five at a time so the parts come back round.
template <typename F>
inline void TwentyRounds(Sha1::State& v, const std::array<std::uint32_t, 80>& w, std::size_t first, std::uint32_t k) {
    auto& [a, b, c, d, e] = v;
    // Each call shifts the roles by one variable, so after five rounds a is a again and the next
    // pass can start with the same argument order.
    for (std::size_t i = first; i < first + 20; i += 5) {
        Round<F>(a, b, c, d, e, k, w[i]);
        Round<F>(e, a, b, c, d, k, w[i + 1]);
        Round<F>(d, e, a, b, c, k, w[i + 2]);
        Round<F>(c, d, e, a, b, k, w[i + 3]);
        Round<F>(b, c, d, e, a, k, w[i + 4]);
    }
}

void CompressPortable(Sha1::State& state, const Sha1::Words& words) {
    std::array<std::uint32_t, 80> w;
    std::copy(words.begin(), words.end(), w.begin());
    // Each word depends on earlier ones, so they are filled in ascending order; w[16] is w[13] ^
    // w[8] ^ w[2] ^ w[0], rotated left by one.
    for (std::size_t i = 16; i < w.size(); ++i) w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    // The rounds run on a copy because the incoming state is added back at the end.
    Sha1::State v = state;
    TwentyRounds<Choose>(v, w, 0, 0x5A827999);
    TwentyRounds<Parity>(v, w, 20, 0x6ED9EBA1);
    TwentyRounds<Majority>(v, w, 40, 0x8F1BBCDC);
    TwentyRounds<Parity>(v, w, 60, 0xCA62C1D6);
    for (std::size_t i = 0; i < state.size(); ++i) state[i] += v[i];
}

void CompressWithInstructions(Sha1::State& state, const Sha1::Words& words) {
    Sha1Instructions::Compress(state.data(), words.data());
}

#if !defined(OPENSSL_NO_DEPRECATED_3_0)
constexpr bool kOpenSslBlocks = true;

void CompressWithOpenSsl(Sha1::State& state, const Sha1::Words& words) {
    SHA_CTX context{};
    context.h0 = state[0];
    context.h1 = state[1];
    context.h2 = state[2];
    context.h3 = state[3];
    context.h4 = state[4];
    // SHA1_Transform reads the block as bytes, so the decoded words are turned back into
    // big-endian order.
    auto block = BigEndianBytes(words);
    // The block function is all we take from OpenSSL's deprecated SHA-1 interface; the
    // supported one has no way to resume from a state.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    SHA1_Transform(&context, block.data());
#pragma GCC diagnostic pop
    state = {context.h0, context.h1, context.h2, context.h3, context.h4};
    OPENSSL_cleanse(block.data(), block.size());
    OPENSSL_cleanse(&context, sizeof context);
}
#else
constexpr bool kOpenSslBlocks = false;

// Unreachable: Available(Sha1Rounds::OpenSsl) is false.
void CompressWithOpenSsl(Sha1::State&, const Sha1::Words&) { std::abort(); }
#endif

}  // namespace

bool Sha1::Available(Sha1Rounds rounds) {
    switch (rounds) {
        case Sha1Rounds::Instructions: return Sha1Instructions::Available();
        case Sha1Rounds::OpenSsl: return kOpenSslBlocks;
        case Sha1Rounds::Fastest:
        case Sha1Rounds::Portable: return true;
    }
    return false;
}

Sha1::Compression Sha1::CompressionFor(Sha1Rounds rounds) {
    switch (rounds) {
        case Sha1Rounds::Fastest:
            if (Available(Sha1Rounds::Instructions)) return CompressWithInstructions;
            if (Available(Sha1Rounds::OpenSsl)) return CompressWithOpenSsl;
            return CompressPortable;
        case Sha1Rounds::Instructions: return CompressWithInstructions;
        case Sha1Rounds::OpenSsl: return CompressWithOpenSsl;
        case Sha1Rounds::Portable: return CompressPortable;
    }
    return CompressPortable;
}

Sha1::Words Sha1::WordsOf(std::span<const std::uint8_t, kBlockSize> block) {
    Words words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Widening to 32 bits before the shift keeps a byte of 0x80 or more from shifting into the
        // sign bit of an int.
        words[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
                   std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
    }
    return words;
}

std::array<std::uint8_t, Sha1::kDigestSize> Sha1::BytesOf(const State& digest) { return BigEndianBytes(digest); }

Sha1::Sha1(Sha1Rounds rounds) : Sha1(kInitialState, 0, rounds) {}

// Blocks already hashed count towards the length in the padding: resuming after one block and
// adding 20 bytes gives 84 bytes, or 672 bits.
Sha1::Sha1(const State& state, std::uint64_t blocksHashed, Sha1Rounds rounds)
    : compress_(CompressionFor(rounds)), state_(state), length_(blocksHashed * kBlockSize) {}

// The buffer and state may hold key material (an HMAC key's pad).
Sha1::~Sha1() {
    OPENSSL_cleanse(buffer_.data(), buffer_.size());
    OPENSSL_cleanse(state_.data(), sizeof state_);
}

void Sha1::Update(std::span<const std::uint8_t> bytes) {
    length_ += bytes.size();
    while (!bytes.empty()) {
        // A full buffer is emptied at once, so at least one byte is taken per pass. With 40 bytes
        // buffered and 100 arriving, the passes take 24, 64 and 12.
        const std::size_t taken = std::min(bytes.size(), kBlockSize - buffered_);
        std::copy_n(bytes.begin(), taken, buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_));
        buffered_ += taken;
        bytes = bytes.subspan(taken);
        if (buffered_ == kBlockSize) {
            compress_(state_, WordsOf(buffer_));
            buffered_ = 0;
        }
    }
}

Sha1::State Sha1::Finish() {
    const std::uint64_t bits = length_ * 8;
    buffer_[buffered_++] = 0x80;
    // The last 8 bytes are reserved for the bit count. A tail of 55 bytes plus the 0x80 marker
    // just fits; a tail of 56 needs a further block.
    if (buffered_ > kBlockSize - 8) {
        std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_), buffer_.end(), 0);
        compress_(state_, WordsOf(buffer_));
        buffered_ = 0;
    }
    std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_), buffer_.end() - 8, 0);
    // The bit count is stored big-endian, its lowest byte last.
    for (std::size_t i = 0; i < 8; ++i) buffer_[kBlockSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    compress_(state_, WordsOf(buffer_));
    buffered_ = 0;
    return state_;
}

}  // namespace BrenmoorGames::VaultryModule
