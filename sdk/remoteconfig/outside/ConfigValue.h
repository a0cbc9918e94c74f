#pragma once
// One Firebase remote config value: the SDK keeps text and reads it as the asked type.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BrenmoorGames::NimbraModule {

/// Where a value came from: none anywhere (static), the in-app defaults, or the server.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::StaticValue;

    /// "1", "true", "t", "yes", "y", "on" read as true; "0", "false", "f", "no", "n", "off"
    /// and the empty text as false, in any letter case; anything else is not a boolean.
    std::optional<bool> BooleanValue() const {
        std::string lower = text;
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
            if (lower == yes) return true;
        for (std::string_view no : {"0", "false", "f", "no", "n", "off", ""})
            if (lower == no) return false;
        return std::nullopt;
    }

    /// The whole text as a 64-bit integer; empty for other text or when out of range.
    std::optional<std::int64_t> LongValue() const { return Parse<std::int64_t>(); }
    /// The whole text as a number.
    std::optional<double> DoubleValue() const { return Parse<double>(); }
    const std::string& StringValue() const { return text; }

private:
    template <class T>
    std::optional<T> Parse() const {
        T value{};
        const char* end = text.data() + text.size();
        auto [next, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc{} || next != end || text.empty()) return std::nullopt;
        return value;
    }
};

}  // namespace BrenmoorGames::NimbraModule
