#pragma once
// Rijndael with a 256-bit key, over a block of Nb 32-bit columns. The stores use the
// 256-bit block (Nb = 8), which AES left out; Nb = 4 is AES-256 and is kept so the round
// code can be checked against the AES reference vectors.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace BrenmoorGames::VaultryModule {

/// Which round code a cipher runs. The CPU's AES instructions serve the 256-bit block
/// where the CPU has them; the table rounds run everywhere and are what tests pin down.
enum class RijndaelRounds { Fastest, Portable };

template <int Nb>
class RijndaelCipher {
public:
    static constexpr std::size_t kBlockSize = 4 * Nb;
    static constexpr std::size_t kKeySize = 32;
    static constexpr int kRounds = 14;

    using Block = std::span<const std::uint8_t, kBlockSize>;
    using Key = std::span<const std::uint8_t, kKeySize>;

    explicit RijndaelCipher(Key key, RijndaelRounds rounds = RijndaelRounds::Fastest);
    ~RijndaelCipher();
    RijndaelCipher(const RijndaelCipher&) = delete;
    RijndaelCipher& operator=(const RijndaelCipher&) = delete;

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    /// CBC over whole blocks, in place; data.size() must be a multiple of kBlockSize.
    void EncryptCbc(std::span<std::uint8_t> data, Block iv) const;
    void DecryptCbc(std::span<std::uint8_t> data, Block iv) const;

    bool usesAesInstructions() const { return aesInstructions_; }

private:
    static constexpr std::size_t kScheduleWords = Nb * (kRounds + 1);
    std::array<std::uint32_t, kScheduleWords> encryptKeys_{};
    std::array<std::uint32_t, kScheduleWords> decryptKeys_{};
    bool aesInstructions_ = false;
};

extern template class RijndaelCipher<4>;
extern template class RijndaelCipher<8>;

using Rijndael256 = RijndaelCipher<8>;

}  // namespace BrenmoorGames::VaultryModule
