#pragma once
// SHA-1 for the stores' key derivation. PBKDF2 spends nearly all its time in the
// compression of short, fixed-shape blocks, so the compression is exposed on message
// words and the CPU's SHA instructions run it where the CPU has them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace BrenmoorGames::VaultryModule {

/// Which compression code runs. Fastest is the first of the others that is available:
/// the CPU's SHA instructions; OpenSSL's block function, which has assembly for CPUs
/// without them (absent from OpenSSL builds without the deprecated API, as the browser's);
/// our portable rounds, which run everywhere.
enum class Sha1Rounds { Fastest, Instructions, OpenSsl, Portable };

class Sha1 {
public:
    static constexpr std::size_t kBlockSize = 64;
    static constexpr std::size_t kDigestSize = 20;

    using State = std::array<std::uint32_t, 5>;
    /// One block as sixteen big-endian words, already decoded.
    using Words = std::array<std::uint32_t, 16>;
    using Compression = void (*)(State& state, const Words& words);

    static constexpr State kInitialState{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

    static bool Available(Sha1Rounds rounds);
    /// Call only when Available(rounds).
    static Compression CompressionFor(Sha1Rounds rounds);
    static Words WordsOf(std::span<const std::uint8_t, kBlockSize> block);

    explicit Sha1(Sha1Rounds rounds = Sha1Rounds::Fastest);
    /// Resumes from `state` after `blocksHashed` whole blocks (an HMAC's precomputed pad).
    Sha1(const State& state, std::uint64_t blocksHashed, Sha1Rounds rounds = Sha1Rounds::Fastest);
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    void Update(std::span<const std::uint8_t> bytes);
    /// Pads and returns the digest's five words; the hasher is spent afterwards.
    State Finish();

    /// The digest words as the 20 bytes SHA-1 outputs.
    static std::array<std::uint8_t, kDigestSize> BytesOf(const State& digest);

private:
    Compression compress_;
    State state_;
    std::array<std::uint8_t, kBlockSize> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_;
};

}  // namespace BrenmoorGames::VaultryModule
