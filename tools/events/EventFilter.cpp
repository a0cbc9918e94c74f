/*
 * Decides which event rows are shown and turns the text of --since into the time bound that
 * Matches compares against. ParseSince tries an age first and a UTC time second; both end as
 * seconds since the epoch. The UTC reader walks the text with one shared position that Digits and
 * Skip move forward.
 */
#include "tools/events/EventFilter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>

namespace tools {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    // std::tolower is only defined for unsigned char values and EOF, hence the parameter types.
    // Texts of different length are unequal.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A number of exactly `digits` digits at `at`, advancing past it.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    const char* begin = text.data() + at;
    const auto [end, problem] = std::from_chars(begin, begin + digits, value);
    // Parsing may stop early, as "2a" does after one digit; then the whole field is refused and
    // the position stays put.
    if (problem != std::errc() || end != begin + digits) return std::nullopt;
    at += digits;
    return value;
}

// Moves on only after a match, so a caller can probe for an optional separator and carry on if it
// is absent.
bool Skip(std::string_view text, std::size_t& at, std::string_view oneOf) {
    if (at >= text.size() || oneOf.find(text[at]) == std::string_view::npos) return false;
    ++at;
    return true;
}

std::optional<double> ParseUtc(std::string_view text) {
    std::size_t at = 0;
    std::tm utc{};
    const auto year = Digits(text, at, 4);
    if (!year || !Skip(text, at, "-")) return std::nullopt;
    const auto month = Digits(text, at, 2);
    if (!month || !Skip(text, at, "-")) return std::nullopt;
    const auto day = Digits(text, at, 2);
    if (!day) return std::nullopt;
    // Parts left out count as zero: a bare date means midnight, and "2026-12-24T02:30" means
    // 02:30:00.
    std::optional<int> hour = 0, minute = 0, second = 0;
    if (Skip(text, at, "T ")) {
        hour = Digits(text, at, 2);
        if (!hour || !Skip(text, at, ":")) return std::nullopt;
        minute = Digits(text, at, 2);
        if (!minute) return std::nullopt;
        if (Skip(text, at, ":") && !(second = Digits(text, at, 2))) return std::nullopt;
    }
    Skip(text, at, "Z");
    if (at != text.size()) return std::nullopt;
    // Second 60 is let through for leap seconds; timegm carries it into the next minute.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so December 2026 becomes 126 and 11.
    utc.tm_year = *year - 1900;
    utc.tm_mon = *month - 1;
    utc.tm_mday = *day;
    utc.tm_hour = *hour;
    utc.tm_min = *minute;
    utc.tm_sec = *second;
    return static_cast<double>(timegm(&utc));
}

std::optional<double> ParseAge(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    double scale = 0;
    switch (text.back()) {
        case 's': scale = 1; break;
        case 'm': scale = 60; break;
        case 'h': scale = 3600; break;
        case 'd': scale = 86400; break;
        default: return std::nullopt;
    }
    std::int64_t count = 0;
    const std::string_view number = text.substr(0, text.size() - 1);
    const auto [end, problem] = std::from_chars(number.data(), number.data() + number.size(), count);
    if (problem != std::errc() || end != number.data() + number.size() || count < 0) return std::nullopt;
    // Multiplied as doubles, so a huge count cannot overflow an integer. "2h" gives 2 * 3600 =
    // 7200 seconds.
    return static_cast<double>(count) * scale;
}

}  // namespace

bool EventFilter::Matches(const EventRow& row) const {
    if (!service.empty() && !SameLetters(service, row.service)) return false;
    if (!name.empty() && name != row.name) return false;
    // A row exactly at the bound is kept.
    if (since && row.time < *since) return false;
    if (rejectedOnly && row.rejection.empty()) return false;
    return true;
}

std::optional<double> EventFilter::ParseSince(std::string_view text, double now, std::string& error) {
    // With now at 10000, "15m" gives 10000 - 900 = 9100.
    if (const auto age = ParseAge(text)) return now - *age;
    if (const auto time = ParseUtc(text)) return *time;
    error = "--since: \"" + std::string(text) +
            "\" is neither a UTC time (2026-12-24T02:30:00Z) nor an age (90s, 15m, 2h, 1d)";
    return std::nullopt;
}

}  // namespace tools
