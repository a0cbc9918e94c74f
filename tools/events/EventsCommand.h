#pragma once
// The tester command "events": the local event log, each event a substitute accepted or
// rejected with the reason, as a table or as JSON lines, filtered; --follow keeps printing
// new ones while the game runs.
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "tools/events/EventFilter.h"

namespace tools {

/// The log's rows with an id above `afterId`, oldest first; throws std::runtime_error
/// (with a message for the tester) when the log cannot be read.
using EventReader = std::function<std::vector<EventRow>(std::int64_t afterId)>;

struct EventsListOptions {
    EventFilter filter;
    /// One JSON object per line instead of a table.
    bool json = false;
    bool follow = false;
    /// Asked between polls while following; false ends the command.
    std::function<bool()> keepFollowing = [] { return true; };
    std::chrono::milliseconds pollInterval{250};
};

/// Returns the exit code: 0 listed, 1 the log cannot be read.
int RunEventsList(const EventsListOptions& options, const EventReader& read, std::ostream& out, std::ostream& err);

/// The table's lines for `rows` (the header first when `header`).
void PrintEventTable(const std::vector<EventRow>& rows, bool header, std::ostream& out);
void PrintEventJson(const std::vector<EventRow>& rows, std::ostream& out);

}  // namespace tools
