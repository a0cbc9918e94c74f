#pragma once
// Which rows of the local event log `wrapling events` shows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

/// One row of the local event log, as the program's log reader hands it over.
struct EventRow {
    std::int64_t id = 0;
    /// Seconds since the Unix epoch.
    double time = 0;
    std::string service{};
    std::string name{};
    /// A JSON object's text.
    std::string parameters{};
    /// Empty when accepted.
    std::string rejection{};
    std::string notes{};
};

struct EventFilter {
    /// Empty: any. Compared without regard to letter case.
    std::string service{};
    /// Empty: any; else the exact name.
    std::string name{};
    /// Seconds since the Unix epoch; rows before it are left out.
    std::optional<double> since{};
    bool rejectedOnly = false;

    bool Matches(const EventRow& row) const;

    /// Reads a --since value: a UTC time "2026-12-24T02:30:00Z" (the "T", seconds and "Z"
    /// may be left out), or an age such as "90s", "15m", "2h", "1d" counted back from `now`.
    /// Nullopt with `error` set when it is neither.
    static std::optional<double> ParseSince(std::string_view text, double now, std::string& error);
};

}  // namespace tools
