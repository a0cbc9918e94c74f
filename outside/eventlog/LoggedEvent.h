#pragma once
#include <cstdint>
#include <string>

namespace outside {

/// One event a substitute accepted or rejected, as the local event log keeps it.
struct LoggedEvent {
    /// Given by the log when the row is written; 0 before.
    std::int64_t id = 0;
    /// Seconds since the Unix epoch, when the substitute was handed the event.
    double time = 0;
    std::string service{};
    std::string name{};
    /// A JSON object of the parameters as the substitute received them.
    std::string parameters = "{}";
    /// Empty when the event was accepted.
    std::string rejection{};
    /// What the substitute changed in an event it accepted (parameters it dropped, say).
    std::string notes{};

    bool accepted() const { return rejection.empty(); }
};

}  // namespace outside
