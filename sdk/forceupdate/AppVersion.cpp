/*
 * Turns dotted version text into four int32 slots and back. Parse walks the text dot by dot, gives
 * each piece to ParsePart and stops at the first fault, passing the reason out through Fail. Slots
 * that are not filled keep kAbsent, which ToString takes as the end.
 */
#include "sdk/forceupdate/AppVersion.h"

#include <fmt/format.h>

#include <limits>

namespace BrenmoorGames::GatlorModule {
namespace {

bool Fail(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
    return false;
}

/// One part: decimal digits only (no sign, no spaces), at most int32's maximum.
bool ParsePart(std::string_view part, std::int32_t& value, std::string* problem) {
    if (part.empty()) return Fail(problem, "it has an empty part");
    std::int64_t number = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return Fail(problem, fmt::format("part \"{}\" is not a number", part));
        number = number * 10 + (c - '0');
        // Checked after each digit, so the 64-bit number cannot overflow however long the part is:
        // 2147483648 is refused at its last digit.
        if (number > std::numeric_limits<std::int32_t>::max())
            return Fail(problem, fmt::format("part \"{}\" is too large", part));
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

}  // namespace

std::optional<AppVersion> AppVersion::Parse(std::string_view text, std::string* problem) {
    if (text.empty()) return Fail(problem, "it is empty"), std::nullopt;
    AppVersion version;
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
        // Tested before the write, since a fifth part would land outside parts_.
        if (count == kMaxParts) return Fail(problem, fmt::format("it has more than {} parts", kMaxParts)), std::nullopt;
        if (!ParsePart(part, version.parts_[count], problem)) return std::nullopt;
        ++count;
        if (dot == std::string_view::npos) break;
        // After a trailing dot, as in "1.2.", start equals the text's length; substr allows that
        // and ParsePart refuses the empty part.
        start = dot + 1;
    }
    if (count < kMinParts) return Fail(problem, fmt::format("it has fewer than {} parts", kMinParts)), std::nullopt;
    return version;
}

std::string AppVersion::ToString() const {
    std::string text;
    for (std::int32_t part : parts_) {
        if (part == kAbsent) break;
        if (!text.empty()) text += '.';
        fmt::format_to(std::back_inserter(text), "{}", part);
    }
    return text;
}

}  // namespace BrenmoorGames::GatlorModule
