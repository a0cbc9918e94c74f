#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace BrenmoorGames::TallioModule {

/// One event parameter's value as callers hand it over; each service takes the types it can
/// send and reports the rest. monostate is a null value.
using AnalyticsValue = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                                    float, double, std::string>;

/// Parameters of one event, each key once, in the order they were given: the ad events list
/// theirs in a fixed order, and that order reaches the services and the event log. An empty
/// list stands for "no parameters". Lookups are linear; an event carries a few dozen at most.
class AnalyticsParameters {
public:
    using value_type = std::pair<std::string, AnalyticsValue>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    AnalyticsParameters() = default;
    /// A key given twice keeps its first value.
    AnalyticsParameters(std::initializer_list<value_type> entries);

    /// The key's value; a new key is added last, with a null value.
    AnalyticsValue& operator[](const std::string& key);
    /// Replaces the key's value where it stands, or adds it last.
    void insert_or_assign(const std::string& key, AnalyticsValue value);
    /// Throws std::out_of_range for a missing key.
    const AnalyticsValue& at(const std::string& key) const;
    iterator find(const std::string& key);
    const_iterator find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != end(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    friend bool operator==(const AnalyticsParameters&, const AnalyticsParameters&) = default;

private:
    std::vector<value_type> entries_;
};

/// The value as text: numbers in their shortest form, bools as "True"/"False", null empty.
std::string ToText(const AnalyticsValue& value);

}  // namespace BrenmoorGames::TallioModule
