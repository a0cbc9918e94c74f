/*
 * Turns one command-line argument such as "int:5" into a typed preferences value or a one-line
 * error. The argument is split at its first colon, the prefix picks the type, and the number
 * parser must use up the whole remaining text.
 */
#include "tools/prefs/TypedValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace tools {

std::optional<TypedText> SplitTypedText(std::string_view argument) {
    std::size_t colon = argument.find(':');
    // With "str:a:b" the type is "str" and the text "a:b"; "5" has no colon and gives nullopt.
    if (colon == std::string_view::npos) return std::nullopt;
    return TypedText{argument.substr(0, colon), argument.substr(colon + 1)};
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars stops quietly at the first character it cannot use, so "12x" is caught only by
    // comparing stop with end.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    // from_chars also reads "inf" and "nan" as floating-point numbers.
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// The template's body is visible only here, so each type a caller may use needs its instantiation.
template std::optional<std::int32_t> ParseNumber(std::string_view);
template std::optional<std::int64_t> ParseNumber(std::string_view);
template std::optional<float> ParseNumber(std::string_view);
template std::optional<double> ParseNumber(std::string_view);

TypedValue ParseTypedValue(std::string_view argument) {
    auto fail = [argument](std::string_view why) {
        return TypedValue{std::nullopt, "bad value \"" + std::string(argument) + "\": " + std::string(why)};
    };
    auto typed = SplitTypedText(argument);
    if (!typed) return fail("expected int:N, float:N or str:TEXT");
    if (typed->type == "int") {
        if (auto number = ParseNumber<std::int32_t>(typed->text)) return {*number, {}};
        return fail("not a 32-bit integer");
    }
    if (typed->type == "float") {
        if (auto number = ParseNumber<float>(typed->text)) return {*number, {}};
        return fail("not a finite float");
    }
    if (typed->type == "str") return {std::string(typed->text), {}};
    return fail("expected int:N, float:N or str:TEXT");
}

}  // namespace tools
