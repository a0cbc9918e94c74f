#include "sdk/core/vaultry/Sha1Instructions.h"

#if defined(__x86_64__)

#include <cpuid.h>
#include <immintrin.h>

namespace BrenmoorGames::VaultryModule::Sha1Instructions {
namespace {

// Functions on the instructions carry the target themselves, so the rest of the build
// needs no extra flags and runs on CPUs without them.
#define WRAPLING_SHA_TARGET __attribute__((target("sha,ssse3,sse4.1")))

// The instructions keep a, b, c, d in one register with a in the top lane, and the
// four message words of a group of rounds likewise with the first word on top.
WRAPLING_SHA_TARGET inline __m128i LoadTopFirst(const std::uint32_t* words) {
    return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words)), 0x1B);
}

struct Rounds {
    __m128i abcd;
    __m128i abcdBefore;  // a, b, c, d before the last group: sha1nexte takes e from it
    __m128i message[4];
};

// Five groups of four rounds that share one round function F (rounds 20F to 20F + 19).
// From the fifth group on, each group's words are made from the four before them.
template <int F>
WRAPLING_SHA_TARGET inline void FiveGroups(Rounds& r) {
#pragma GCC unroll 5
    for (int g = 5 * F; g < 5 * F + 5; ++g) {
        __m128i& m = r.message[g % 4];
        if (g >= 4) {
            m = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(m, r.message[(g + 1) % 4]), r.message[(g + 2) % 4]),
                                   r.message[(g + 3) % 4]);
        }
        const __m128i e = _mm_sha1nexte_epu32(r.abcdBefore, m);
        r.abcdBefore = r.abcd;
        r.abcd = _mm_sha1rnds4_epu32(r.abcd, e, F);
    }
}

}  // namespace

bool Available() {
    // From cpuid itself: clang's __builtin_cpu_supports does not know "sha".
    static const bool available = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
        const bool ssse3 = (c & bit_SSSE3) != 0;
        const bool sse41 = (c & bit_SSE4_1) != 0;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
        return ssse3 && sse41 && (b & bit_SHA) != 0;
    }();
    return available;
}

WRAPLING_SHA_TARGET void Compress(std::uint32_t* state, const std::uint32_t* words) {
    const __m128i abcdIn = LoadTopFirst(state);
    // sha1nexte adds e, rotated as the rounds rotate b, to the top lane. Entering the first
    // group, e is unrotated, so it is stood in for by a value whose rotation by 30 is e.
    const __m128i eIn = _mm_set_epi32(static_cast<int>((state[4] << 2) | (state[4] >> 30)), 0, 0, 0);
    Rounds r{abcdIn,
             eIn,
             {LoadTopFirst(words), LoadTopFirst(words + 4), LoadTopFirst(words + 8), LoadTopFirst(words + 12)}};
    FiveGroups<0>(r);
    FiveGroups<1>(r);
    FiveGroups<2>(r);
    FiveGroups<3>(r);
    const __m128i e = _mm_sha1nexte_epu32(r.abcdBefore, _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(_mm_add_epi32(r.abcd, abcdIn), 0x1B));
    state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e, 3));
}

}  // namespace BrenmoorGames::VaultryModule::Sha1Instructions

#else

#include <cstdlib>

namespace BrenmoorGames::VaultryModule::Sha1Instructions {

bool Available() { return false; }
// Unreachable: callers check Available() first.
void Compress(std::uint32_t*, const std::uint32_t*) { std::abort(); }

}  // namespace BrenmoorGames::VaultryModule::Sha1Instructions

#endif
