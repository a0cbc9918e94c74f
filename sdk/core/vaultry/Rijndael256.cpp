#include "sdk/core/vaultry/Rijndael256.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <openssl/crypto.h>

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

constexpr std::uint32_t RotateRight(std::uint32_t w, int n) { return std::rotr(w, n); }

constexpr std::uint32_t Word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) | b3;
}

constexpr std::uint8_t Byte(std::uint32_t w, int row) { return static_cast<std::uint8_t>(w >> (24 - 8 * row)); }

// S-boxes and the round tables, derived from the field arithmetic rather than typed in:
// the S-box is the multiplicative inverse in GF(2^8) followed by the affine map, and each
// round table folds SubBytes and one column of (Inv)MixColumns into one lookup.
struct Tables {
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inverseSbox{};
    std::array<std::array<std::uint32_t, 256>, 4> encrypt{};
    std::array<std::array<std::uint32_t, 256>, 4> decrypt{};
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
        const std::uint32_t e = Word(Multiply(s, 2), s, s, Multiply(s, 3));
        const std::uint32_t d = Word(Multiply(si, 14), Multiply(si, 9), Multiply(si, 13), Multiply(si, 11));
        for (int k = 0; k < 4; ++k) {
            t.encrypt[k][x] = RotateRight(e, 8 * k);
            t.decrypt[k][x] = RotateRight(d, 8 * k);
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();

// ShiftRows offsets of rows 1-3; the 256-bit block shifts by 1, 3 and 4 instead of 1, 2, 3.
template <int Nb>
constexpr std::array<int, 4> kShift = Nb == 8 ? std::array<int, 4>{0, 1, 3, 4} : std::array<int, 4>{0, 1, 2, 3};

constexpr std::uint32_t SubWord(std::uint32_t w) {
    return Word(kTables.sbox[Byte(w, 0)], kTables.sbox[Byte(w, 1)], kTables.sbox[Byte(w, 2)], kTables.sbox[Byte(w, 3)]);
}

constexpr std::uint32_t InverseMixColumn(std::uint32_t w) {
    // The decrypt tables start with the inverse S-box, so undo it with the forward one.
    std::uint32_t out = 0;
    for (int row = 0; row < 4; ++row) out ^= kTables.decrypt[row][kTables.sbox[Byte(w, row)]];
    return out;
}

template <std::size_t N>
void LoadColumns(const std::uint8_t* in, std::array<std::uint32_t, N>& columns) {
    for (std::size_t j = 0; j < N; ++j) columns[j] = Word(in[4 * j], in[4 * j + 1], in[4 * j + 2], in[4 * j + 3]);
}

template <std::size_t N>
void StoreColumns(const std::array<std::uint32_t, N>& columns, std::uint8_t* out) {
    for (std::size_t j = 0; j < N; ++j) {
        for (int row = 0; row < 4; ++row) out[4 * j + row] = Byte(columns[j], row);
    }
}

}  // namespace

template <int Nb>
RijndaelCipher<Nb>::RijndaelCipher(Key key) {
    constexpr int Nk = 8;
    auto& w = encryptKeys_;
    for (int i = 0; i < Nk; ++i) w[i] = Word(key[4 * i], key[4 * i + 1], key[4 * i + 2], key[4 * i + 3]);
    std::uint8_t roundConstant = 1;
    for (std::size_t i = Nk; i < kScheduleWords; ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % Nk == 0) {
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (std::uint32_t{roundConstant} << 24);
            roundConstant = XTime(roundConstant);
        } else if (i % Nk == 4) {
            temp = SubWord(temp);
        }
        w[i] = w[i - Nk] ^ temp;
    }
    // Equivalent inverse cipher: round keys in reverse order, the inner ones through
    // InvMixColumns, so decryption runs the same table-driven round shape as encryption.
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
    constexpr auto& c = kShift<Nb>;
    const auto& te = kTables.encrypt;
    std::array<std::uint32_t, Nb> s;
    std::array<std::uint32_t, Nb> t;
    LoadColumns(in, s);
    for (int j = 0; j < Nb; ++j) s[j] ^= encryptKeys_[j];
    for (int round = 1; round < kRounds; ++round) {
        const std::uint32_t* rk = &encryptKeys_[round * Nb];
        for (int j = 0; j < Nb; ++j) {
            t[j] = te[0][Byte(s[j], 0)] ^ te[1][Byte(s[(j + c[1]) % Nb], 1)] ^ te[2][Byte(s[(j + c[2]) % Nb], 2)] ^
                   te[3][Byte(s[(j + c[3]) % Nb], 3)] ^ rk[j];
        }
        s = t;
    }
    const std::uint32_t* rk = &encryptKeys_[kRounds * Nb];
    const auto& sbox = kTables.sbox;
    for (int j = 0; j < Nb; ++j) {
        t[j] = Word(sbox[Byte(s[j], 0)], sbox[Byte(s[(j + c[1]) % Nb], 1)], sbox[Byte(s[(j + c[2]) % Nb], 2)],
                    sbox[Byte(s[(j + c[3]) % Nb], 3)]) ^
               rk[j];
    }
    StoreColumns(t, out);
}

template <int Nb>
void RijndaelCipher<Nb>::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    constexpr auto& c = kShift<Nb>;
    const auto& td = kTables.decrypt;
    std::array<std::uint32_t, Nb> s;
    std::array<std::uint32_t, Nb> t;
    LoadColumns(in, s);
    for (int j = 0; j < Nb; ++j) s[j] ^= decryptKeys_[j];
    for (int round = 1; round < kRounds; ++round) {
        const std::uint32_t* rk = &decryptKeys_[round * Nb];
        for (int j = 0; j < Nb; ++j) {
            t[j] = td[0][Byte(s[j], 0)] ^ td[1][Byte(s[(j + Nb - c[1]) % Nb], 1)] ^
                   td[2][Byte(s[(j + Nb - c[2]) % Nb], 2)] ^ td[3][Byte(s[(j + Nb - c[3]) % Nb], 3)] ^ rk[j];
        }
        s = t;
    }
    const std::uint32_t* rk = &decryptKeys_[kRounds * Nb];
    const auto& inverse = kTables.inverseSbox;
    for (int j = 0; j < Nb; ++j) {
        t[j] = Word(inverse[Byte(s[j], 0)], inverse[Byte(s[(j + Nb - c[1]) % Nb], 1)],
                    inverse[Byte(s[(j + Nb - c[2]) % Nb], 2)], inverse[Byte(s[(j + Nb - c[3]) % Nb], 3)]) ^
               rk[j];
    }
    StoreColumns(t, out);
}

template <int Nb>
void RijndaelCipher<Nb>::EncryptCbc(std::span<std::uint8_t> data, Block iv) const {
    assert(data.size() % kBlockSize == 0);
    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset + kBlockSize <= data.size(); offset += kBlockSize) {
        std::uint8_t* block = data.data() + offset;
        for (std::size_t i = 0; i < kBlockSize; ++i) block[i] ^= previous[i];
        EncryptBlock(block, block);
        previous = block;
    }
}

template <int Nb>
void RijndaelCipher<Nb>::DecryptCbc(std::span<std::uint8_t> data, Block iv) const {
    assert(data.size() % kBlockSize == 0);
    std::array<std::uint8_t, kBlockSize> previous;
    std::array<std::uint8_t, kBlockSize> cipherBlock;
    std::copy(iv.begin(), iv.end(), previous.begin());
    for (std::size_t offset = 0; offset + kBlockSize <= data.size(); offset += kBlockSize) {
        std::uint8_t* block = data.data() + offset;
        std::copy(block, block + kBlockSize, cipherBlock.begin());
        DecryptBlock(block, block);
        for (std::size_t i = 0; i < kBlockSize; ++i) block[i] ^= previous[i];
        previous = cipherBlock;
    }
}

template class RijndaelCipher<4>;
template class RijndaelCipher<8>;

}  // namespace BrenmoorGames::VaultryModule
