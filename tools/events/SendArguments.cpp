/*
 * Turns the words after "send" into an event name and typed parameters; Parse splits and checks
 * them, Typed picks each value's type.
 */
#include "tools/events/SendArguments.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tools {
namespace {

using BrenmoorGames::TallioModule::AnalyticsValue;

// Each number parse must use up the whole text, so "12" is an integer, "1e3" the double 1000 and
// "12abc" text. An integer too large for 64 bits falls through to double; "inf" and "nan" parse
// but are not finite, so they stay text.
AnalyticsValue Typed(const std::string& text) {
    const char* end = text.data() + text.size();
    std::int64_t whole = 0;
    if (auto [at, problem] = std::from_chars(text.data(), end, whole); problem == std::errc() && at == end) return whole;
    double number = 0;
    if (auto [at, problem] = std::from_chars(text.data(), end, number);
        problem == std::errc() && at == end && std::isfinite(number))
        return number;
    return text;
}

}  // namespace

SendArguments SendArguments::Parse(const std::vector<std::string>& args) {
    if (args.empty()) throw std::invalid_argument("send needs an event name: events send NAME [KEY=VALUE...]");
    SendArguments parsed{args.front(), {}};
    if (parsed.name.empty()) throw std::invalid_argument("the event name is empty");
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto& arg = args[i];
        // The first "=" splits, so "a=b=c" gives key "a" and value "b=c"; "k=" gives an empty
        // text.
        const auto equals = arg.find('=');
        if (equals == std::string::npos || equals == 0)
            throw std::invalid_argument("\"" + arg + "\" is not KEY=VALUE");
        const std::string key = arg.substr(0, equals);
        if (parsed.parameters.contains(key)) throw std::invalid_argument("the parameter " + key + " is given twice");
        parsed.parameters[key] = Typed(arg.substr(equals + 1));
    }
    return parsed;
}

}  // namespace tools
