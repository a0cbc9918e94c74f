#include "tools/events/EventsCommand.h"

#include <ctime>
#include <ostream>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/ConsoleText.h"

namespace tools {
namespace {

// Fixed widths, so the rows --follow prints later line up under the first ones.
constexpr int kServiceWidth = 9;
constexpr int kNameWidth = 28;

std::string UtcText(double epochSeconds) {
    const auto seconds = static_cast<std::time_t>(epochSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const int millis = static_cast<int>((epochSeconds - static_cast<double>(seconds)) * 1000);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, std::clamp(millis, 0, 999));
}

// Why it was rejected, or what the substitute changed in it.
const std::string& Reason(const EventRow& row) { return row.rejection.empty() ? row.notes : row.rejection; }

std::vector<EventRow> Matching(std::vector<EventRow> rows, const EventFilter& filter) {
    std::erase_if(rows, [&](const EventRow& row) { return !filter.Matches(row); });
    return rows;
}

}  // namespace

void PrintEventTable(const std::vector<EventRow>& rows, bool header, std::ostream& out) {
    constexpr const char* kLine = "{:>6}  {:<24}  {:<{}}  {:<{}}  {:<8}  {}  {}\n";
    if (header)
        out << fmt::format(kLine, "ID", "TIME (UTC)", "SERVICE", kServiceWidth, "NAME", kNameWidth, "RESULT", "PARAMETERS",
                           "REASON / NOTES");
    for (const auto& row : rows)
        out << fmt::format(kLine, row.id, UtcText(row.time), row.service, kServiceWidth, engine::EscapeControls(row.name),
                           kNameWidth, row.rejection.empty() ? "accepted" : "rejected",
                           engine::EscapeControls(row.parameters), engine::EscapeControls(Reason(row)));
}

void PrintEventJson(const std::vector<EventRow>& rows, std::ostream& out) {
    for (const auto& row : rows) {
        // Ordered: the parameters keep the order they were sent in.
        nlohmann::ordered_json line = {{"id", row.id},
                               {"time", UtcText(row.time)},
                               {"service", row.service},
                               {"name", row.name},
                               {"accepted", row.rejection.empty()}};
        // A parameters text that is not JSON is shown as text rather than lost.
        auto parameters = nlohmann::ordered_json::parse(row.parameters, nullptr, false);
        line["parameters"] = parameters.is_discarded() ? nlohmann::ordered_json(row.parameters) : parameters;
        if (!row.rejection.empty()) line["rejection"] = row.rejection;
        if (!row.notes.empty()) line["notes"] = row.notes;
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
}

int RunEventsList(const EventsListOptions& options, const EventReader& read, std::ostream& out, std::ostream& err) {
    std::int64_t last = 0;
    bool headerShown = false;
    const auto show = [&](std::vector<EventRow> rows) {
        if (!rows.empty()) last = rows.back().id;
        rows = Matching(std::move(rows), options.filter);
        if (options.json) PrintEventJson(rows, out);
        else {
            PrintEventTable(rows, !headerShown, out);
            if (!headerShown && rows.empty() && !options.follow) out << "(no events)\n";
            headerShown = true;
        }
        out.flush();
    };
    try {
        show(read(0));
    } catch (const std::runtime_error& e) {
        // A log that does not exist yet appears once the game sends its first event.
        if (!options.follow) {
            err << "wrapling events: " << e.what() << "\n";
            return 1;
        }
    }
    while (options.follow && options.keepFollowing()) {
        std::this_thread::sleep_for(options.pollInterval);
        try {
            show(read(last));
        } catch (const std::runtime_error&) {
            // Not there yet, or held by a writer for a moment: the next poll tries again.
        }
    }
    return 0;
}

}  // namespace tools
