/*
 * Checks events and user properties against naming, count and length limits, and returns reasons
 * as text, where empty means accepted. CheckName holds the rules shared by all three kinds of
 * name, and the callers add their own reserved names. A bad event name or too many parameters
 * refuses the whole event, while a bad parameter is dropped alone and the rest go on. Nothing is
 * stored between calls.
 */
#include "outside/firebase/FirebaseAnalyticsRules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/io/Utf8.h"

namespace outside {
namespace {

using BrenmoorGames::TallioModule::AnalyticsParameter;

// Compared case by case as written here, so "ga_x" is refused and "GA_x" is not.
constexpr std::array<std::string_view, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};

// Collected automatically by the SDK; an app may not log them itself.
constexpr std::array<std::string_view, 31> kReservedEventNames = {
    "ad_activeview", "ad_click", "ad_exposure", "ad_query", "ad_reward", "adunit_exposure", "app_background",
    "app_clear_data", "app_exception", "app_remove", "app_store_refund", "app_store_subscription_cancel",
    "app_store_subscription_convert", "app_store_subscription_renew", "app_update", "app_upgrade",
    "dynamic_link_app_open", "dynamic_link_app_update", "dynamic_link_first_open", "error", "first_open",
    "first_visit", "in_app_purchase", "notification_dismiss", "notification_foreground", "notification_open",
    "notification_receive", "os_update", "session_start", "session_start_with_rollout", "user_engagement"};

constexpr std::array<std::string_view, 5> kReservedUserPropertyNames = {
    "first_open_time", "first_visit_time", "last_deep_link_referrer", "user_id", "first_open_after_install"};

// Plain ranges instead of std::isalpha, which depends on the locale and is undefined for negative
// char values, such as UTF-8 bytes where char is signed.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameCharacter(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// Characters, as Firebase counts lengths; only called on UTF-8 text.
std::size_t Characters(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "é" is C3 A9: C3 counts,
    // A9 does not, so it is one character.
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

// A name quoted in a reason: bytes that are not UTF-8 shown as escapes, so the reason is.
std::string Quoted(std::string_view text) { return "\"" + engine::Utf8::EscapeInvalid(text) + "\""; }

// Returns the reason, or empty text when the value is fine. Only doubles and strings can fail;
// other alternatives pass.
std::string CheckValue(const AnalyticsParameter::Value& value) {
    if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number))
        return fmt::format("the value {} is not a finite number", *number);
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Must come before the length check, as Characters counts correctly only on valid UTF-8.
        if (!engine::Utf8::IsValid(*text)) return "the value is not UTF-8 text";
        if (Characters(*text) > FirebaseAnalyticsRules::kMaxParameterValueLength)
            return fmt::format("the value has {} characters, more than {}", Characters(*text),
                               FirebaseAnalyticsRules::kMaxParameterValueLength);
    }
    return {};
}

}  // namespace

// The first broken rule gives the reason, and the order matters: front() needs a name that is not
// empty.
std::string FirebaseAnalyticsRules::CheckName(std::string_view name, std::string_view kind, std::size_t maxLength) {
    if (name.empty()) return fmt::format("the {} name is empty", kind);
    // Counts bytes, which equals characters for a name that passes, since the later check admits
    // ASCII only. With a limit of 40, 40 letters pass and 41 do not.
    if (name.size() > maxLength)
        return fmt::format("the {} name {} has {} characters, more than {}", kind, Quoted(name), name.size(), maxLength);
    if (!IsLetter(name.front()))
        return fmt::format("the {} name {} does not start with a letter", kind, Quoted(name));
    if (!std::ranges::all_of(name, IsNameCharacter))
        return fmt::format("the {} name {} has characters other than letters, digits and underscores", kind,
                           Quoted(name));
    for (std::string_view prefix : kReservedPrefixes)
        if (name.starts_with(prefix))
            return fmt::format("the {} name {} starts with the reserved prefix \"{}\"", kind, Quoted(name), prefix);
    return {};
}

FirebaseAnalyticsRules::EventCheck FirebaseAnalyticsRules::CheckEvent(std::string_view name,
                                                                      std::vector<AnalyticsParameter> parameters) {
    EventCheck check;
    check.rejection = CheckName(name, "event", kMaxEventNameLength);
    if (check.rejection.empty() && std::ranges::find(kReservedEventNames, name) != kReservedEventNames.end())
        check.rejection = fmt::format("the event name {} is reserved", Quoted(name));
    // Counts the parameters as received, so 26 refuse the event even if one of them would have
    // been dropped.
    if (check.rejection.empty() && parameters.size() > kMaxParameters)
        check.rejection = fmt::format("{} parameters, more than {}", parameters.size(), kMaxParameters);
    // A refused event returns with kept and dropped both empty, because its parameters have not
    // been looked at.
    if (!check.rejection.empty()) return check;

    for (auto& parameter : parameters) {
        std::string problem = CheckName(parameter.name, "parameter", kMaxParameterNameLength);
        // Compares with the kept ones only, so a dropped parameter does not block a later one of
        // the same name: "level" as NaN and then as 3 drops the first and keeps the second.
        if (problem.empty() && std::ranges::find(check.kept, parameter.name, &AnalyticsParameter::name) != check.kept.end())
            problem = "the parameter is given twice; the first is kept";
        if (problem.empty()) problem = CheckValue(parameter.value);
        // Moved from only when kept, since the other branch still reads the name.
        if (problem.empty()) check.kept.push_back(std::move(parameter));
        else
            check.dropped.push_back(engine::Utf8::EscapeInvalid(parameter.name) + ": " + problem);
    }
    return check;
}

std::string FirebaseAnalyticsRules::CheckUserProperty(std::string_view name, std::string_view value,
                                                      std::size_t known) {
    if (std::string problem = CheckName(name, "user property", kMaxUserPropertyNameLength); !problem.empty())
        return problem;
    if (std::ranges::find(kReservedUserPropertyNames, name) != kReservedUserPropertyNames.end())
        return fmt::format("the user property name {} is reserved", Quoted(name));
    // The name has been checked by now, so clearing under a reserved name is refused too.
    // Returning before the count lets a property be cleared when the limit is reached.
    if (value.empty()) return {};
    if (!engine::Utf8::IsValid(value)) return "the value is not UTF-8 text";
    if (Characters(value) > kMaxUserPropertyValueLength)
        return fmt::format("the value has {} characters, more than {}", Characters(value), kMaxUserPropertyValueLength);
    // known leaves out the property being set: with 24 others this one becomes the 25th and
    // passes, with 25 it is refused.
    if (known >= kMaxUserProperties)
        return fmt::format("{} user properties are set already, the most there may be", known);
    return {};
}

}  // namespace outside
