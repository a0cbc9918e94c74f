/*
 * Runs the events listing against in-memory logs and reads back what it prints. The command gets
 * its rows through a callback that takes the last id already seen, so a lambda or a growing list
 * can stand in for the stored log. Output and error streams are captured, and the return value is
 * the exit code. The tests cover the table, the JSON lines, following a log that grows, and a log
 * that does not exist yet.
 */
#include "tools/events/EventsCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using tools::EventRow;

// One accepted and one rejected row. The quarter second in the first time is there to show that
// milliseconds survive: it prints as 02:30:00.250Z, and the second row as 02:30:01.000Z.
std::vector<EventRow> SampleRows() {
    return {{.id = 1, .time = 1'798'079'400.25, .service = "Firebase", .name = "level_event",
             .parameters = R"({"LevelID":7})", .notes = "dropped ga_x: reserved"},
            {.id = 2, .time = 1'798'079'401, .service = "Adjust", .name = "abc", .parameters = "{}",
             .rejection = "Malformed Event Token 'abc'"}};
}

/// A log that grows by one row each time it is read past its end.
struct GrowingLog {
    std::vector<EventRow> rows = SampleRows();
    int reads = 0;

    std::vector<EventRow> Read(std::int64_t afterId) {
        ++reads;
        std::vector<EventRow> after;
        for (const auto& row : rows)
            if (row.id > afterId) after.push_back(row);
        // The new row goes in after the result is collected, so a read never returns the row it
        // adds. The first read gives ids 1 and 2 and adds later_3, which the second read returns
        // if it asks for rows after id 2.
        rows.push_back({.id = static_cast<std::int64_t>(rows.size()) + 1, .time = 1'798'079'500, .service = "Firebase",
                        .name = "later_" + std::to_string(rows.size() + 1), .parameters = "{}"});
        return after;
    }
};

TEST(EventsCommandTest, TheTableShowsEachRowWithItsResultAndReason) {
    std::ostringstream out, err;
    const auto rows = SampleRows();
    ASSERT_EQ(tools::RunEventsList({}, [&](std::int64_t) { return rows; }, out, err), 0);
    std::istringstream lines(out.str());
    std::string header, first, second;
    std::getline(lines, header), std::getline(lines, first), std::getline(lines, second);
    EXPECT_TRUE(header.find("SERVICE") != std::string::npos && header.find("RESULT") != std::string::npos) << header;
    EXPECT_TRUE(first.starts_with("     1  2026-12-24T02:30:00.250Z  Firebase   level_event")) << first;
    EXPECT_NE(first.find("accepted  {\"LevelID\":7}  dropped ga_x: reserved"), std::string::npos) << first;
    EXPECT_NE(second.find("rejected  {}  Malformed Event Token 'abc'"), std::string::npos) << second;
    // Columns line up: the parameters start where the header says.
    EXPECT_EQ(first.find("{"), header.find("PARAMETERS"));
    EXPECT_EQ(second.find("{"), header.find("PARAMETERS"));
}

TEST(EventsCommandTest, JsonLinesCarryTheParametersAsJsonAndOnlyTheFilteredRows) {
    std::ostringstream out, err;
    const auto rows = SampleRows();
    tools::EventsListOptions options;
    options.json = true;
    options.filter.rejectedOnly = true;
    ASSERT_EQ(tools::RunEventsList(options, [&](std::int64_t) { return rows; }, out, err), 0);
    // Parsing the whole output as one document also proves that a single row was printed, since a
    // second JSON line would make the parse throw.
    const auto line = nlohmann::json::parse(out.str());
    EXPECT_EQ(line["id"], 2);
    EXPECT_EQ(line["accepted"], false);
    EXPECT_EQ(line["rejection"], "Malformed Event Token 'abc'");
    // The stored text "{}" must come out as a nested object, not as a quoted string.
    EXPECT_EQ(line["parameters"], nlohmann::json::object());
    EXPECT_EQ(line["time"], "2026-12-24T02:30:01.000Z");
}

TEST(EventsCommandTest, FollowPrintsEachNewRowOnceUntilToldToStop) {
    GrowingLog log;
    std::ostringstream out, err;
    tools::EventsListOptions options;
    options.follow = true;
    options.pollInterval = std::chrono::milliseconds(0);
    int polls = 0;
    // Says yes three times, which with the first read makes four reads. They deliver ids 1 and 2,
    // then 3, 4 and 5; later_6 is added during the last read and so must not appear.
    options.keepFollowing = [&] { return ++polls <= 3; };
    ASSERT_EQ(tools::RunEventsList(options, [&](std::int64_t after) { return log.Read(after); }, out, err), 0);
    const std::string text = out.str();
    EXPECT_EQ(log.reads, 4);
    for (const char* name : {"level_event", "later_3", "later_4", "later_5"}) {
        const auto at = text.find(name);
        EXPECT_NE(at, std::string::npos) << name;
        // Searching again from just past the first hit finds a row printed twice, as would happen
        // if the command did not move its last seen id forward.
        EXPECT_EQ(text.find(name, at + 1), std::string::npos) << name << " twice";
    }
    EXPECT_EQ(text.find("later_6"), std::string::npos);
    EXPECT_EQ(text.find("ID  TIME"), text.rfind("ID  TIME"));  // one header
}

TEST(EventsCommandTest, AMissingLogIsAnErrorWhenListingButAwaitedWhenFollowing) {
    // The count runs on across both commands: read 1 fails the listing, read 2 fails the first
    // look of the follow, and read 3 returns rows.
    int reads = 0;
    auto missing = [&](std::int64_t) -> std::vector<EventRow> {
        if (++reads < 3) throw std::runtime_error("no event log yet");
        return SampleRows();
    };
    std::ostringstream out, err;
    EXPECT_EQ(tools::RunEventsList({}, missing, out, err), 1);
    // Compared before the second run, which writes to the same error stream.
    EXPECT_EQ(err.str(), "wrapling events: no event log yet\n");

    tools::EventsListOptions options;
    options.follow = true;
    options.pollInterval = std::chrono::milliseconds(0);
    int polls = 0;
    options.keepFollowing = [&] { return ++polls <= 2; };
    std::ostringstream followed;
    EXPECT_EQ(tools::RunEventsList(options, missing, followed, err), 0);
    EXPECT_NE(followed.str().find("level_event"), std::string::npos);
}

}  // namespace
