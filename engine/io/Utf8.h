#pragma once
// Checks on text read from files and typed by testers, which may be any bytes: JSON and the
// renderers take UTF-8 only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    /// The offset of the first byte that does not start a well-formed UTF-8 sequence
    /// (overlong forms, surrogates and code points past U+10FFFF included); nullopt when
    /// the whole text is UTF-8.
    static std::optional<std::size_t> FirstInvalidByte(std::string_view text);
    static bool IsValid(std::string_view text) { return !FirstInvalidByte(text); }

    /// The text with every byte that is not part of a well-formed sequence written as
    /// "\xNN" (upper-case hex); UTF-8 text comes back unchanged.
    static std::string EscapeInvalid(std::string_view text);
};

}  // namespace engine
