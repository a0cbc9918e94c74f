/*
 * Checks whether a row passes a filter, and how the text of a time limit becomes seconds since
 * 1970. Both tests walk a table of cases. The first runs each filter against the same two rows,
 * and the second passes in a fixed current time so that ages give exact results.
 */
#include "tools/events/EventFilter.h"

#include <gtest/gtest.h>

namespace {

using tools::EventFilter;
using tools::EventRow;

// The two rows share a name but differ in service, time and rejection. A row with no rejection
// text is the one that rejectedOnly leaves out.
const EventRow kAccepted{.id = 1, .time = 1000, .service = "Firebase", .name = "level_event"};
const EventRow kRejected{.id = 2, .time = 2000, .service = "Adjust", .name = "level_event", .rejection = "Malformed"};

TEST(EventFilterTest, EachFilterNarrowsTheRows) {
    struct Case {
        EventFilter filter;
        bool accepted, rejected;
    };
    // The time bound is inclusive: since 1500 drops the row at 1000, but since 1000 keeps it.
    // Conditions must all hold, so Firebase together with rejectedOnly matches neither row.
    for (const auto& [filter, accepted, rejected] : std::vector<Case>{
             {{}, true, true},
             {{.service = "firebase"}, true, false},
             {{.service = "ADJUST"}, false, true},
             {{.service = "Admost"}, false, false},
             {{.name = "level_event"}, true, true},
             {{.name = "Level_Event"}, false, false},  // names are exact
             {{.since = 1500}, false, true},
             {{.since = 1000}, true, true},
             {{.rejectedOnly = true}, false, true},
             {{.service = "Firebase", .rejectedOnly = true}, false, false},
         }) {
        EXPECT_EQ(filter.Matches(kAccepted), accepted) << filter.service << filter.name;
        EXPECT_EQ(filter.Matches(kRejected), rejected) << filter.service << filter.name;
    }
}

TEST(EventFilterTest, SinceTakesAUtcTimeOrAnAge) {
    constexpr double kNow = 1'800'000'000;
    struct Case {
        const char* text;
        std::optional<double> since;
    };
    // A date alone means midnight UTC, so 02:30 lies 9000 seconds after it: 1798070400 + 9000 =
    // 1798079400.
    for (const auto& [text, since] : std::vector<Case>{
             {"2026-12-24T02:30:00Z", 1'798'079'400},
             {"2026-12-24T02:30:00", 1'798'079'400},
             {"2026-12-24 02:30", 1'798'079'400},
             {"2026-12-24", 1'798'070'400},
             {"90s", kNow - 90},
             {"15m", kNow - 900},
             {"2h", kNow - 7200},
             {"1d", kNow - 86400},
             {"0s", kNow},
             {"", std::nullopt},
             {"yesterday", std::nullopt},
             {"-5m", std::nullopt},
             {"5w", std::nullopt},
             {"2026-13-01", std::nullopt},
             {"2026-12-24T25:00", std::nullopt},
             {"2026-12-24T02:30:00Zjunk", std::nullopt},
             {"2026-12", std::nullopt},
         }) {
        // Declared inside the loop so that a message from one case cannot carry over into the
        // next, where success must leave it empty.
        std::string error;
        EXPECT_EQ(EventFilter::ParseSince(text, kNow, error), since) << text;
        EXPECT_EQ(error.empty(), since.has_value()) << text;
    }
}

}  // namespace
