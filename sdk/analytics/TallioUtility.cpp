/*
 * Builds event names and looks up their tokens from the Tallio configuration. The name builders
 * join a configured tag with a number laid out by FormatNumber, and GetToken maps an event name to
 * the token a service expects. Config supplies the settings behind both.
 */
#include "sdk/analytics/TallioUtility.h"

#include <fmt/format.h>

#include <cctype>

#include "sdk/analytics/Tallio.h"

namespace BrenmoorGames::TallioModule {

const TallioConfig& TallioUtility::Config() {
    // Static, so the returned reference stays valid when no configuration is loaded and the
    // default values are used.
    static const TallioConfig defaults;
    const TallioConfig* loaded = Tallio::Config();
    return loaded ? *loaded : defaults;
}

std::string TallioUtility::GetToken(const std::string& eventName, bool adjust) {
    if (eventName.empty()) return {};
    const auto& events = Config().events;
    // A catalogued event returns its token as it stands, even when that is empty; only a name
    // absent from the catalogue falls back to itself.
    if (auto it = events.find(eventName); it != events.end()) return adjust ? it->second.adjustToken() : it->second.token;
    Tallio::Instance().Logger().Warn("Event " + eventName + " not found in Tallio.Config.events. Returning " + eventName +
                                     ".");
    return eventName;
}

std::string TallioUtility::FormatNumber(std::int64_t value, const std::string& pattern) {
    if (pattern.empty()) return std::to_string(value);
    // Negating as unsigned avoids overflow for the smallest int64, whose magnitude does not fit
    // the signed type.
    const std::string digits = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value) : value);
    const std::string sign = value < 0 ? "-" : "";
    // "D" with a precision of at most two digits, as in "D3"; a remote value cannot ask for more.
    if ((pattern[0] == 'D' || pattern[0] == 'd') && pattern.size() > 1 && pattern.size() <= 3 &&
        std::all_of(pattern.begin() + 1, pattern.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // Two digits at most, so stoul cannot overflow. The width counts digits without the sign:
        // "D3" turns 7 into "007", -7 into "-007" and 1234 into "1234".
        const std::size_t width = std::stoul(pattern.substr(1));
        return sign + std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
    }
    const std::size_t first = pattern.find_first_of("0#");
    if (first == std::string::npos) return pattern;  // no placeholder: the text alone
    const std::size_t last = pattern.find_last_of("0#");
    const std::string placeholders = pattern.substr(first, last - first + 1);
    // Only '0' sets a minimum width; '#' adds no padding. With "L000_x", 7 gives "L007_x" and 1234
    // gives "L1234_x", since digits are never cut.
    const auto zeros = static_cast<std::size_t>(std::count(placeholders.begin(), placeholders.end(), '0'));
    std::string out = pattern.substr(0, first);
    // The sign follows the leading text, so -7 with "L000_x" gives "L-007_x".
    out += sign;
    out.append(zeros > digits.size() ? zeros - digits.size() : 0, '0');
    out += digits;
    out += pattern.substr(last + 1);
    return out;
}

// With the tag "lvl_", the pattern "D3" and the type "start", level 5 gives "lvl_005_start".
std::string TallioUtility::GetLevelEventName(std::int64_t level, const std::string& eventType) {
    const auto& config = Config();
    return fmt::format("{}{}_{}", config.DefaultLevelEventTag, FormatNumber(level, config.DefaultLevelEventFormatter),
                       eventType);
}

std::string TallioUtility::GetECPMEventName(std::int64_t ecpm) { return GetECPMEventName(Config(), ecpm); }

std::string TallioUtility::GetCumulativeRevenueEventName(std::int64_t revenueInCents) {
    return GetCumulativeRevenueEventName(Config(), revenueInCents);
}

std::string TallioUtility::GetCumulativeRevenueCountEventName(std::int64_t revenueInCents) {
    return GetCumulativeRevenueCountEventName(Config(), revenueInCents);
}

// Works on the configuration passed in, while the overload without one uses the loaded settings or
// the defaults. The two revenue builders are paired the same way.
std::string TallioUtility::GetECPMEventName(const TallioConfig& config, std::int64_t ecpm) {
    return config.DefaultECPMEventTag + FormatNumber(ecpm, config.DefaultECPMEventFormatter);
}

std::string TallioUtility::GetCumulativeRevenueEventName(const TallioConfig& config, std::int64_t revenueInCents) {
    return config.DefaultCumulativeRevenueEventTag +
           FormatNumber(revenueInCents, config.DefaultCumulativeRevenueEventFormatter);
}

std::string TallioUtility::GetCumulativeRevenueCountEventName(const TallioConfig& config, std::int64_t revenueInCents) {
    return config.DefaultCumulativeRevenueCountEventTag +
           FormatNumber(revenueInCents, config.DefaultCumulativeRevenueCountEventFormatter);
}

}  // namespace BrenmoorGames::TallioModule
