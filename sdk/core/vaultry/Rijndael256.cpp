#include "sdk/core/vaultry/Rijndael256.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <utility>

#include <openssl/crypto.h>

#include "sdk/core/vaultry/Rijndael256AesRounds.h"

namespace BrenmoorGames::VaultryModule {
namespace {

constexpr std::uint8_t XTime(std::uint8_t b) {
    return static_cast<std::uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00));
}

constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (; b != 0; b >>= 1, a = XTime(a)) {
        if (b & 1) product ^= a;
    }
    return product;
}

constexpr std::uint8_t RotateLeft(std::uint8_t b, int n) {
    return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}

// A column keeps row 0 in its low byte, so blocks load and store as little-endian words
// and the compiler turns Load/Store into plain moves.
constexpr std::uint32_t Word(std::uint8_t row0, std::uint8_t row1, std::uint8_t row2, std::uint8_t row3) {
    return std::uint32_t{row0} | (std::uint32_t{row1} << 8) | (std::uint32_t{row2} << 16) |
           (std::uint32_t{row3} << 24);
}

constexpr std::uint8_t Byte(std::uint32_t column, int row) { return static_cast<std::uint8_t>(column >> (8 * row)); }

// S-boxes and round tables, derived from the field arithmetic rather than typed in: the
// S-box is the multiplicative inverse in GF(2^8) followed by the affine map, and table k
// folds SubBytes and the (Inv)MixColumns column of row k into one lookup. Evaluated at
// compile time, so they are ready before any static initialiser could use them.
struct Tables {
    alignas(64) std::array<std::array<std::uint32_t, 256>, 4> encrypt{};
    alignas(64) std::array<std::array<std::uint32_t, 256>, 4> decrypt{};
    alignas(64) std::array<std::uint8_t, 256> sbox{};
    alignas(64) std::array<std::uint8_t, 256> inverseSbox{};
};

constexpr Tables MakeTables() {
    Tables t;
    // Powers of the generator 3 give the logarithms, and the inverse is 3^(255 - log x).
    std::array<std::uint8_t, 256> power{};
    std::array<std::uint8_t, 256> log{};
    std::uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = p;
        log[p] = static_cast<std::uint8_t>(i);
        p = Multiply(p, 3);
    }
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t inverse = x == 0 ? 0 : power[(255 - log[x]) % 255];
        const std::uint8_t s = static_cast<std::uint8_t>(inverse ^ RotateLeft(inverse, 1) ^ RotateLeft(inverse, 2) ^
                                                         RotateLeft(inverse, 3) ^ RotateLeft(inverse, 4) ^ 0x63);
        t.sbox[x] = s;
        t.inverseSbox[s] = static_cast<std::uint8_t>(x);
    }
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = t.sbox[x];
        const std::uint8_t si = t.inverseSbox[x];
        // What one input byte of row 0 adds to each output row; row k's table is the same
        // column moved down k rows.
        const std::uint32_t e = Word(Multiply(s, 2), s, s, Multiply(s, 3));
        const std::uint32_t d = Word(Multiply(si, 14), Multiply(si, 9), Multiply(si, 13), Multiply(si, 11));
        for (int k = 0; k < 4; ++k) {
            t.encrypt[k][x] = std::rotl(e, 8 * k);
            t.decrypt[k][x] = std::rotl(d, 8 * k);
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();

// ShiftRows offsets per row; the 256-bit block shifts by 1, 3 and 4 instead of 1, 2, 3.
template <int Nb>
constexpr std::array<int, 4> kShift = Nb == 8 ? std::array<int, 4>{0, 1, 3, 4} : std::array<int, 4>{0, 1, 2, 3};

template <int Nb>
using State = std::array<std::uint32_t, Nb>;

// The two directions differ only in their tables and in which way the rows turn; the
// equivalent inverse cipher lets decryption share the round code.
struct Forward {
    static constexpr const auto& round = kTables.encrypt;
    static constexpr const auto& last = kTables.sbox;
    template <int Nb>
    static constexpr std::size_t Source(std::size_t column, int row) {
        return (column + kShift<Nb>[row]) % Nb;
    }
};

struct Inverse {
    static constexpr const auto& round = kTables.decrypt;
    static constexpr const auto& last = kTables.inverseSbox;
    template <int Nb>
    static constexpr std::size_t Source(std::size_t column, int row) {
        return (column + Nb - kShift<Nb>[row]) % Nb;
    }
};

// Spelled out per column so every index is a constant and the state stays in registers;
// forced inline because an out-of-line round sends the state through memory.
template <class Direction, int Nb, std::size_t... J>
[[gnu::always_inline]] inline void Round(const State<Nb>& in, State<Nb>& out, const std::uint32_t* roundKey,
                                         std::index_sequence<J...>) {
    constexpr const auto& t = Direction::round;
    ((out[J] = t[0][Byte(in[J], 0)] ^ t[1][Byte(in[Direction::template Source<Nb>(J, 1)], 1)] ^
               t[2][Byte(in[Direction::template Source<Nb>(J, 2)], 2)] ^
               t[3][Byte(in[Direction::template Source<Nb>(J, 3)], 3)] ^ roundKey[J]),
     ...);
}

template <class Direction, int Nb, std::size_t... J>
[[gnu::always_inline]] inline void LastRound(const State<Nb>& in, State<Nb>& out, const std::uint32_t* roundKey,
                                             std::index_sequence<J...>) {
    constexpr const auto& s = Direction::last;
    ((out[J] = Word(s[Byte(in[J], 0)], s[Byte(in[Direction::template Source<Nb>(J, 1)], 1)],
                    s[Byte(in[Direction::template Source<Nb>(J, 2)], 2)],
                    s[Byte(in[Direction::template Source<Nb>(J, 3)], 3)]) ^
               roundKey[J]),
     ...);
}

template <class Direction, int Nb, int Rounds>
[[gnu::always_inline]] inline State<Nb> Transform(State<Nb> s, const std::uint32_t* keys) {
    static_assert(Rounds % 2 == 0, "the inner rounds pair up with one left over");
    constexpr auto columns = std::make_index_sequence<Nb>{};
    for (int j = 0; j < Nb; ++j) s[j] ^= keys[j];
    // Rounds alternate between two states instead of copying one back each round.
    State<Nb> t;
    for (int round = 1; round < Rounds - 1; round += 2) {
        Round<Direction, Nb>(s, t, keys + round * Nb, columns);
        Round<Direction, Nb>(t, s, keys + (round + 1) * Nb, columns);
    }
    Round<Direction, Nb>(s, t, keys + (Rounds - 1) * Nb, columns);
    LastRound<Direction, Nb>(t, s, keys + Rounds * Nb, columns);
    return s;
}

// Whole-block copies; only a big-endian target needs the bytes of each column turned.
template <int Nb>
inline void ToLittleEndian(State<Nb>& s) {
    if constexpr (std::endian::native == std::endian::big) {
        for (auto& column : s) column = Word(Byte(column, 3), Byte(column, 2), Byte(column, 1), Byte(column, 0));
    }
}

template <int Nb>
inline State<Nb> Load(const std::uint8_t* in) {
    State<Nb> s;
    std::memcpy(s.data(), in, sizeof s);
    ToLittleEndian<Nb>(s);
    return s;
}

template <int Nb>
inline void Store(State<Nb> s, std::uint8_t* out) {
    ToLittleEndian<Nb>(s);
    std::memcpy(out, s.data(), sizeof s);
}

template <int Nb>
inline void XorInto(State<Nb>& s, const State<Nb>& other) {
    for (int j = 0; j < Nb; ++j) s[j] ^= other[j];
}

constexpr std::uint32_t SubWord(std::uint32_t w) {
    const auto& s = kTables.sbox;
    return Word(s[Byte(w, 0)], s[Byte(w, 1)], s[Byte(w, 2)], s[Byte(w, 3)]);
}

constexpr std::uint32_t InverseMixColumn(std::uint32_t w) {
    // The decrypt tables start with the inverse S-box, so undo it with the forward one.
    std::uint32_t out = 0;
    for (int row = 0; row < 4; ++row) out ^= kTables.decrypt[row][kTables.sbox[Byte(w, row)]];
    return out;
}

}  // namespace

template <int Nb>
RijndaelCipher<Nb>::RijndaelCipher(Key key, RijndaelRounds rounds)
    : aesInstructions_(Nb == 8 && rounds == RijndaelRounds::Fastest && AesRounds::Available()) {
    constexpr std::size_t Nk = kKeySize / 4;
    auto& w = encryptKeys_;
    for (std::size_t i = 0; i < Nk; ++i) w[i] = Word(key[4 * i], key[4 * i + 1], key[4 * i + 2], key[4 * i + 3]);
    std::uint8_t roundConstant = 1;
    for (std::size_t i = Nk; i < kScheduleWords; ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % Nk == 0) {
            // RotWord moves row 1 up to row 0, a right rotation with row 0 in the low byte.
            temp = SubWord(std::rotr(temp, 8)) ^ roundConstant;
            roundConstant = XTime(roundConstant);
        } else if (i % Nk == 4) {
            temp = SubWord(temp);
        }
        w[i] = w[i - Nk] ^ temp;
    }
    // Equivalent inverse cipher: round keys in reverse order, the inner ones through
    // InvMixColumns, so decryption runs the same table-driven round as encryption.
    for (int round = 0; round <= kRounds; ++round) {
        for (int j = 0; j < Nb; ++j) {
            const std::uint32_t k = encryptKeys_[(kRounds - round) * Nb + j];
            decryptKeys_[round * Nb + j] = (round == 0 || round == kRounds) ? k : InverseMixColumn(k);
        }
    }
}

template <int Nb>
RijndaelCipher<Nb>::~RijndaelCipher() {
    OPENSSL_cleanse(encryptKeys_.data(), sizeof encryptKeys_);
    OPENSSL_cleanse(decryptKeys_.data(), sizeof decryptKeys_);
}

template <int Nb>
void RijndaelCipher<Nb>::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    Store<Nb>(Transform<Forward, Nb, kRounds>(Load<Nb>(in), encryptKeys_.data()), out);
}

template <int Nb>
void RijndaelCipher<Nb>::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    Store<Nb>(Transform<Inverse, Nb, kRounds>(Load<Nb>(in), decryptKeys_.data()), out);
}

template <int Nb>
void RijndaelCipher<Nb>::EncryptCbc(std::span<std::uint8_t> data, Block iv) const {
    assert(data.size() % kBlockSize == 0);
    if (aesInstructions_) return AesRounds::EncryptCbc(encryptKeys_.data(), data.data(), data.size(), iv.data());
    State<Nb> chain = Load<Nb>(iv.data());
    for (std::size_t offset = 0; offset + kBlockSize <= data.size(); offset += kBlockSize) {
        std::uint8_t* block = data.data() + offset;
        State<Nb> s = Load<Nb>(block);
        XorInto<Nb>(s, chain);
        chain = Transform<Forward, Nb, kRounds>(s, encryptKeys_.data());
        Store<Nb>(chain, block);
    }
}

template <int Nb>
void RijndaelCipher<Nb>::DecryptCbc(std::span<std::uint8_t> data, Block iv) const {
    assert(data.size() % kBlockSize == 0);
    if (aesInstructions_) return AesRounds::DecryptCbc(decryptKeys_.data(), data.data(), data.size(), iv.data());
    State<Nb> chain = Load<Nb>(iv.data());
    for (std::size_t offset = 0; offset + kBlockSize <= data.size(); offset += kBlockSize) {
        std::uint8_t* block = data.data() + offset;
        const State<Nb> cipherBlock = Load<Nb>(block);
        State<Nb> s = Transform<Inverse, Nb, kRounds>(cipherBlock, decryptKeys_.data());
        XorInto<Nb>(s, chain);
        Store<Nb>(s, block);
        chain = cipherBlock;
    }
}

template class RijndaelCipher<4>;
template class RijndaelCipher<8>;

}  // namespace BrenmoorGames::VaultryModule
