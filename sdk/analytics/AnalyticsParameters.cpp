/*
 * Keeps event parameters as a flat vector of key and value pairs, so insertion order survives, and
 * turns single values into text. Reads, writes and the constructor's duplicate check all rest on
 * the linear find, and new keys go to the end of the vector.
 */
#include "sdk/analytics/AnalyticsParameters.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace BrenmoorGames::TallioModule {

AnalyticsParameters::AnalyticsParameters(std::initializer_list<value_type> entries) {
    entries_.reserve(entries.size());
    for (const auto& entry : entries)
        if (!contains(entry.first)) entries_.push_back(entry);
}

AnalyticsValue& AnalyticsParameters::operator[](const std::string& key) {
    // An existing key is returned where it stands, so writing through the reference never changes
    // the order. A new key may make the vector reallocate, which invalidates references and
    // iterators taken earlier.
    if (auto found = find(key); found != end()) return found->second;
    return entries_.emplace_back(key, AnalyticsValue{}).second;
}

void AnalyticsParameters::insert_or_assign(const std::string& key, AnalyticsValue value) {
    (*this)[key] = std::move(value);
}

const AnalyticsValue& AnalyticsParameters::at(const std::string& key) const {
    if (auto found = find(key); found != end()) return found->second;
    throw std::out_of_range("no analytics parameter " + key);
}

AnalyticsParameters::iterator AnalyticsParameters::find(const std::string& key) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& entry) { return entry.first == key; });
}

AnalyticsParameters::const_iterator AnalyticsParameters::find(const std::string& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& entry) { return entry.first == key; });
}

std::string ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // The bool branch has to come before the general one, because fmt would print "true"
            // in lower case. Integers and floating-point values share the last branch, so 0.1f
            // gives "0.1".
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else return fmt::format("{}", v);
        },
        value);
}

}  // namespace BrenmoorGames::TallioModule
