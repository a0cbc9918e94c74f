#include "sdk/core/vaultry/Sha1.h"

#include <algorithm>
#include <bit>

#include <openssl/crypto.h>

#include "sdk/core/vaultry/Sha1Instructions.h"

namespace BrenmoorGames::VaultryModule {
namespace {

struct Choose {
    std::uint32_t operator()(std::uint32_t b, std::uint32_t c, std::uint32_t d) const { return d ^ (b & (c ^ d)); }
};
struct Parity {
    std::uint32_t operator()(std::uint32_t b, std::uint32_t c, std::uint32_t d) const { return b ^ c ^ d; }
};
struct Majority {
    std::uint32_t operator()(std::uint32_t b, std::uint32_t c, std::uint32_t d) const { return (b & c) | (d & (b | c)); }
};

// Twenty rounds that share one round function, so the compiler sees no choice per round.
template <typename F>
inline void TwentyRounds(Sha1::State& v, const std::array<std::uint32_t, 80>& w, std::size_t first, std::uint32_t k) {
    auto& [a, b, c, d, e] = v;
    // Unrolled, the five variables' shuffle each round disappears into register naming.
#pragma GCC unroll 20
    for (std::size_t i = first; i < first + 20; ++i) {
        const std::uint32_t next = std::rotl(a, 5) + F{}(b, c, d) + e + k + w[i];
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = next;
    }
}

void CompressPortable(Sha1::State& state, const Sha1::Words& words) {
    std::array<std::uint32_t, 80> w;
    std::copy(words.begin(), words.end(), w.begin());
    for (std::size_t i = 16; i < w.size(); ++i) w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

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

}  // namespace

Sha1::Compression Sha1::CompressionFor(Sha1Rounds rounds) {
    if (rounds == Sha1Rounds::Fastest && Sha1Instructions::Available()) return CompressWithInstructions;
    return CompressPortable;
}

Sha1::Words Sha1::WordsOf(std::span<const std::uint8_t, kBlockSize> block) {
    Words words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
                   std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
    }
    return words;
}

std::array<std::uint8_t, Sha1::kDigestSize> Sha1::BytesOf(const State& digest) {
    std::array<std::uint8_t, kDigestSize> bytes;
    for (std::size_t i = 0; i < digest.size(); ++i) {
        for (std::size_t j = 0; j < 4; ++j) bytes[4 * i + j] = static_cast<std::uint8_t>(digest[i] >> (24 - 8 * j));
    }
    return bytes;
}

Sha1::Sha1(Sha1Rounds rounds) : Sha1(kInitialState, 0, rounds) {}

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
    if (buffered_ > kBlockSize - 8) {
        std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_), buffer_.end(), 0);
        compress_(state_, WordsOf(buffer_));
        buffered_ = 0;
    }
    std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_), buffer_.end() - 8, 0);
    for (std::size_t i = 0; i < 8; ++i) buffer_[kBlockSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    compress_(state_, WordsOf(buffer_));
    buffered_ = 0;
    return state_;
}

}  // namespace BrenmoorGames::VaultryModule
