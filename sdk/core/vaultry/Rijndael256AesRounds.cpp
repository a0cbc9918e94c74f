#include "sdk/core/vaultry/Rijndael256AesRounds.h"

#if defined(__x86_64__)

#include <array>
#include <immintrin.h>

#include <openssl/crypto.h>

namespace BrenmoorGames::VaultryModule::AesRounds {
namespace {

constexpr int kRounds = 14;
constexpr int kHalves = 2;
// ShiftRows offsets of the 256-bit block, per row.
constexpr std::array<int, 4> kShift{0, 1, 3, 4};

// For each half of the state entering a round: which bytes come from the high half
// (a blend mask) and where each lands within the half (a byte shuffle).
struct HalfGather {
    alignas(16) std::array<std::uint8_t, 16> fromHigh{};
    alignas(16) std::array<std::uint8_t, 16> order{};
};
using Gather = std::array<HalfGather, kHalves>;

// Byte 4c + r of a half is column c, row r. The instruction's 128-bit (Inv)ShiftRows will
// send column c of row r to column c - r (c + r) of the same half; the byte that must
// arrive there is the one the 256-bit (Inv)ShiftRows sends to that column.
constexpr Gather MakeGather(bool inverse) {
    Gather g{};
    for (int h = 0; h < kHalves; ++h) {
        std::array<bool, 16> used{};
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                const int landing = 4 * h + (inverse ? (c + r) % 4 : (c - r + 4) % 4);
                const int source = inverse ? (landing - kShift[r] + 8) % 8 : (landing + kShift[r]) % 8;
                const int byte = 4 * source + r;
                const int position = byte % 16;
                if (used[position]) throw "two bytes of one half need the same position";
                used[position] = true;
                g[h].fromHigh[position] = byte >= 16 ? 0x80 : 0x00;
                g[h].order[4 * c + r] = static_cast<std::uint8_t>(position);
            }
        }
    }
    return g;
}

constexpr Gather kForward = MakeGather(false);
constexpr Gather kInverse = MakeGather(true);

struct State {
    __m128i lo, hi;
};

struct RoundKeys {
    std::array<State, kRounds + 1> round;
};

// Functions on the instructions carry the target themselves, so the rest of the build
// needs no extra flags and runs on CPUs without them.
#define WRAPLING_AES_TARGET __attribute__((target("aes,ssse3,sse4.1")))

WRAPLING_AES_TARGET inline RoundKeys LoadKeys(const std::uint32_t* keys) {
    RoundKeys k;
    for (int i = 0; i <= kRounds; ++i) {
        k.round[i].lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + 8 * i));
        k.round[i].hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + 8 * i + 4));
    }
    return k;
}

struct GatherRegs {
    __m128i maskLo, orderLo, maskHi, orderHi;
};

WRAPLING_AES_TARGET inline GatherRegs LoadGather(const Gather& g) {
    auto load = [](const std::array<std::uint8_t, 16>& bytes) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes.data()));
    };
    return {load(g[0].fromHigh), load(g[0].order), load(g[1].fromHigh), load(g[1].order)};
}

[[gnu::always_inline]] WRAPLING_AES_TARGET inline State Shuffle(State s, const GatherRegs& g) {
    return {_mm_shuffle_epi8(_mm_blendv_epi8(s.lo, s.hi, g.maskLo), g.orderLo),
            _mm_shuffle_epi8(_mm_blendv_epi8(s.lo, s.hi, g.maskHi), g.orderHi)};
}

[[gnu::always_inline]] WRAPLING_AES_TARGET inline State Xor(State a, State b) {
    return {_mm_xor_si128(a.lo, b.lo), _mm_xor_si128(a.hi, b.hi)};
}

WRAPLING_AES_TARGET inline State Load(const std::uint8_t* p) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16))};
}

WRAPLING_AES_TARGET inline void Store(State s, std::uint8_t* p) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), s.lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), s.hi);
}

[[gnu::always_inline]] WRAPLING_AES_TARGET inline State EncryptBlock(State s, const RoundKeys& k, const GatherRegs& g) {
    s = Xor(s, k.round[0]);
    for (int i = 1; i < kRounds; ++i) {
        s = Shuffle(s, g);
        s = {_mm_aesenc_si128(s.lo, k.round[i].lo), _mm_aesenc_si128(s.hi, k.round[i].hi)};
    }
    s = Shuffle(s, g);
    return {_mm_aesenclast_si128(s.lo, k.round[kRounds].lo), _mm_aesenclast_si128(s.hi, k.round[kRounds].hi)};
}

// Blocks decrypted side by side, so the instructions' latency overlaps.
constexpr int kLanes = 4;

template <int N>
[[gnu::always_inline]] WRAPLING_AES_TARGET inline void DecryptBlocks(State (&s)[N], const RoundKeys& k,
                                                                      const GatherRegs& g) {
    for (int b = 0; b < N; ++b) s[b] = Xor(s[b], k.round[0]);
    for (int i = 1; i < kRounds; ++i) {
        for (int b = 0; b < N; ++b) {
            s[b] = Shuffle(s[b], g);
            s[b] = {_mm_aesdec_si128(s[b].lo, k.round[i].lo), _mm_aesdec_si128(s[b].hi, k.round[i].hi)};
        }
    }
    for (int b = 0; b < N; ++b) {
        s[b] = Shuffle(s[b], g);
        s[b] = {_mm_aesdeclast_si128(s[b].lo, k.round[kRounds].lo), _mm_aesdeclast_si128(s[b].hi, k.round[kRounds].hi)};
    }
}

}  // namespace

bool Available() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("aes") && __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
    }();
    return available;
}

WRAPLING_AES_TARGET void EncryptCbc(const std::uint32_t* keys, std::uint8_t* data, std::size_t size,
                                    const std::uint8_t* iv) {
    RoundKeys k = LoadKeys(keys);
    const GatherRegs g = LoadGather(kForward);
    State chain = Load(iv);
    for (std::size_t offset = 0; offset + 32 <= size; offset += 32) {
        chain = EncryptBlock(Xor(Load(data + offset), chain), k, g);
        Store(chain, data + offset);
    }
    OPENSSL_cleanse(&k, sizeof k);
}

WRAPLING_AES_TARGET void DecryptCbc(const std::uint32_t* keys, std::uint8_t* data, std::size_t size,
                                    const std::uint8_t* iv) {
    RoundKeys k = LoadKeys(keys);
    const GatherRegs g = LoadGather(kInverse);
    State chain = Load(iv);
    std::size_t offset = 0;
    for (; offset + 32 * kLanes <= size; offset += 32 * kLanes) {
        State cipher[kLanes], s[kLanes];
        for (int b = 0; b < kLanes; ++b) s[b] = cipher[b] = Load(data + offset + 32 * b);
        DecryptBlocks(s, k, g);
        for (int b = 0; b < kLanes; ++b) {
            Store(Xor(s[b], b == 0 ? chain : cipher[b - 1]), data + offset + 32 * b);
        }
        chain = cipher[kLanes - 1];
    }
    for (; offset + 32 <= size; offset += 32) {
        State s[1] = {Load(data + offset)};
        const State cipher = s[0];
        DecryptBlocks(s, k, g);
        Store(Xor(s[0], chain), data + offset);
        chain = cipher;
    }
    OPENSSL_cleanse(&k, sizeof k);
}

}  // namespace BrenmoorGames::VaultryModule::AesRounds

#else

#include <cstdlib>

namespace BrenmoorGames::VaultryModule::AesRounds {

bool Available() { return false; }
// Unreachable: callers check Available() first.
void EncryptCbc(const std::uint32_t*, std::uint8_t*, std::size_t, const std::uint8_t*) { std::abort(); }
void DecryptCbc(const std::uint32_t*, std::uint8_t*, std::size_t, const std::uint8_t*) { std::abort(); }

}  // namespace BrenmoorGames::VaultryModule::AesRounds

#endif
