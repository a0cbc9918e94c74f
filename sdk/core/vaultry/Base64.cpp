/*
 * Converts bytes to padded Base64 text and back. Both directions work on groups of 24 bits: three
 * bytes on one side, four 6-bit digits on the other. Decoding is strict and throws on a wrong
 * length, a foreign character or stray bits, so each byte sequence has exactly one accepted text.
 */
#include "sdk/core/vaultry/Base64.h"

#include <array>
#include <stdexcept>

namespace BrenmoorGames::VaultryModule {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xff;

// Inverts the alphabet at compile time; characters outside it, including '=', keep kInvalid.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += kAlphabet[(n >> 18) & 63];
        text += kAlphabet[(n >> 12) & 63];
        text += kAlphabet[(n >> 6) & 63];
        text += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits. One byte 0x4D gives n = 0x4D0000, digits 19 and
        // 16, and so "TQ==".
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
        text += kAlphabet[(n >> 18) & 63];
        text += kAlphabet[(n >> 12) & 63];
        text += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw std::runtime_error("Base64 text length is not a multiple of 4");
    std::size_t padding = 0;
    // The length is a multiple of 4 here, so text that is not empty has a second-last character to
    // read.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be padded; an '=' anywhere else is looked up as a digit and
        // refused.
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint8_t value = 0;
            if (k < digits) {
                value = kDecode[static_cast<unsigned char>(text[i + k])];
                if (value == kInvalid) throw std::runtime_error("invalid Base64 character");
            }
            n = (n << 6) | value;
        }
        // Bits below the last full byte must be zero, or two texts would decode alike.
        if (digits == 3 && (n & 0xff) != 0) throw std::runtime_error("non-canonical Base64 padding");
        // "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000, the same first byte with extra
        // bits, and is refused.
        if (digits == 2 && (n & 0xffff) != 0) throw std::runtime_error("non-canonical Base64 padding");
        bytes.push_back(static_cast<std::uint8_t>(n >> 16));
        if (digits >= 3) bytes.push_back(static_cast<std::uint8_t>(n >> 8));
        if (digits == 4) bytes.push_back(static_cast<std::uint8_t>(n));
    }
    return bytes;
}

}  // namespace BrenmoorGames::VaultryModule
