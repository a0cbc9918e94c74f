/*
 * Walks text one UTF-8 sequence at a time, with SequenceLength as the single judge of what is well
 * formed. FirstInvalidByte stops where it returns 0; EscapeInvalid rewrites that one byte and
 * resumes at the next.
 */
#include "engine/io/Utf8.h"

namespace engine {
namespace {

// The length of the well-formed sequence at the start of `text`, or 0 when there is none.
std::size_t SequenceLength(std::string_view text) {
    // char may be signed, and 0xC3 would then compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs non-empty text, which both callers' loop conditions ensure.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    if (lead == 0xE0) low = 0xA0;       // overlong
    else if (lead == 0xED) high = 0x9F; // surrogates
    else if (lead == 0xF0) low = 0x90;  // overlong
    else if (lead == 0xF4) high = 0x8F; // past U+10FFFF
    // The size test comes first so that byte(1) and later reads stay within the text.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::optional<std::size_t> Utf8::FirstInvalidByte(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text.substr(at));
        if (length == 0) return at;
        at += length;
    }
    return std::nullopt;
}

std::string Utf8::EscapeInvalid(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = SequenceLength(text.substr(at))) {
            out.append(text, at, length);
            at += length;
            continue;
        }
        // Consumes one byte only: E2 82 41 becomes "\xE2\x82A", keeping the valid "A".
        const auto bad = static_cast<unsigned char>(text[at++]);
        out += "\\x";
        out += kHex[bad >> 4];
        out += kHex[bad & 15];
    }
    return out;
}

}  // namespace engine
