/*
 * Runs valid and malformed byte strings through three functions that must agree with one another.
 * The offset of the first bad byte is empty exactly when the text counts as valid, and escaping
 * rewrites bad bytes as \xNN while leaving good ones alone.
 */
#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, FindsTheFirstByteOfABadSequenceAndEscapesOnlyBadBytes) {
    struct Case {
        std::string_view text;
        std::optional<std::size_t> firstInvalid;
        std::string_view escaped;
    };
    // The literal "ab\xFF" "cd" is split because a hex escape would otherwise take in the c and d.
    // In "x\xC3(" the bad byte is at offset 1, and the bracket after it survives.
    const Case cases[] = {
        {"", std::nullopt, ""},
        {"Level {0}", std::nullopt, "Level {0}"},
        {"Säge ノコギリ 😀", std::nullopt, "Säge ノコギリ 😀"},
        {"ab\xFF" "cd", 2, "ab\\xFFcd"},
        {"\xC3", 0, "\\xC3"},                        // cut inside a sequence
        {"x\xC3(", 1, "x\\xC3("},                    // a lead byte without its continuation
        {"\xC0\xAF", 0, "\\xC0\\xAF"},               // overlong '/'
        {"\xE0\x80\xAF", 0, "\\xE0\\x80\\xAF"},      // overlong, three bytes
        {"\xED\xA0\x80", 0, "\\xED\\xA0\\x80"},      // a surrogate
        {"\xF4\x90\x80\x80", 0, "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"ok\x80", 2, "ok\\x80"},                    // a lone continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Utf8::FirstInvalidByte(c.text), c.firstInvalid) << c.escaped;
        EXPECT_EQ(engine::Utf8::IsValid(c.text), !c.firstInvalid) << c.escaped;
        EXPECT_EQ(engine::Utf8::EscapeInvalid(c.text), c.escaped);
    }
}

}  // namespace
