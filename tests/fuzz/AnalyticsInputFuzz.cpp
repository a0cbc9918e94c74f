// What the analytics substitutes read that a run cannot trust: their queue files, left by a
// run that may have been killed mid-line or edited by hand, and the events the game hands
// them, whose names, texts and numbers may be anything. The same bytes are read both ways.
//
// As an event: the first line is the name; each further line is a parameter, its first byte
// choosing the type (i: integer, d: the next 8 bytes as a double, else text), then
// "name=value".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "outside/adjust/AdjustEventRules.h"
#include "outside/common/DeliveryQueue.h"
#include "outside/firebase/FirebaseAnalyticsRules.h"

namespace {

using BrenmoorGames::TallioModule::AnalyticsParameter;

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

AnalyticsParameter ParameterFrom(std::string_view line) {
    const char type = line.empty() ? 's' : line.front();
    if (!line.empty()) line.remove_prefix(1);
    const auto equals = line.find('=');
    const std::string name(line.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    if (type == 'i') return {name, static_cast<std::int64_t>(std::strtoll(std::string(value).c_str(), nullptr, 10))};
    if (type == 'd') {
        double number = 0;
        if (!value.empty()) std::memcpy(&number, value.data(), std::min(value.size(), sizeof number));
        return {name, number};
    }
    return {name, std::string(value)};
}

void CheckQueue(std::string_view text) {
    const auto parsed = outside::DeliveryQueue::Parse(text);
    for (const auto& item : parsed.pending)
        if (item.id == 0 || item.id >= parsed.nextId) std::abort();  // a new id must never meet an old one
}

void CheckEvent(std::string_view text) {
    const auto lines = Lines(text);
    std::vector<AnalyticsParameter> parameters;
    for (std::size_t i = 1; i < lines.size(); ++i) parameters.push_back(ParameterFrom(lines[i]));
    const std::size_t given = parameters.size();
    const std::string name(lines.front());
    const auto check = outside::FirebaseAnalyticsRules::CheckEvent(name, parameters);
    // Accepted: every parameter is either kept or dropped with a reason, and what is kept passes.
    if (check.rejection.empty()) {
        if (check.kept.size() + check.dropped.size() != given) std::abort();
        for (const auto& kept : check.kept)
            if (!outside::FirebaseAnalyticsRules::CheckName(kept.name, "parameter", 40).empty()) std::abort();
    } else if (!check.kept.empty()) {
        std::abort();
    }
    (void)outside::FirebaseAnalyticsRules::CheckUserProperty(name, lines.size() > 1 ? lines[1] : "", given);

    BrenmoorGames::TallioModule::AdjustEvent event;
    event.token = name;
    if (!parameters.empty())
        if (const auto* amount = std::get_if<double>(&parameters.front().value))
            event.revenue = BrenmoorGames::TallioModule::AdjustRevenue{*amount, parameters.front().name};
    (void)outside::AdjustEventRules::CheckEvent(event, {"a", name});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzzing::QuietLog(), true);
    (void)quiet;
    const std::string_view text = fuzzing::Text(data, size);
    CheckQueue(text);
    CheckEvent(text);
    return 0;
}
