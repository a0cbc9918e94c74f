/*
 * Runs the program's notifications commands and checks their printed text and exit codes. Most
 * runs happen inside the test process with captured streams, and state passes from one command to
 * the next through the data folder alone. The local time is given with --now where the result
 * depends on it, so due times can be checked to the minute.
 */
#include "app/NotificationsTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/Program.h"
#include "support/ChildProgram.h"
#include "support/TempDir.h"

namespace {

struct ToolRun {
    int code;
    std::string out, err;
};

// Returns the exit code unchecked, since several callers expect a refusal and compare the code
// themselves.
ToolRun WraplingRun(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = app::RunProgram(args, out, err);
    return {code, out.str(), err.str()};
}

// Counts overlapping matches too, as the search resumes one character after the last hit: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(NotificationsToolTest, HandScheduledNotificationIsListedDeliveredWhenDueAndKeptForATap) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    // One and a half hours after 21:00 is 22:30. The deliveries below ask one minute before and
    // one minute after that, so the first finds nothing due and the second posts it.
    auto scheduled = WraplingRun({"notifications", "schedule", "--id", "7", "--title", "Come back", "--body", "b", "--in", "1.5",
                          "--data", R"({"Name":"level_start","Parameters":{"level":3}})", "--data-dir", dir, "--now",
                          "2027-01-05 21:00"});
    ASSERT_EQ(scheduled.code, 0) << scheduled.err;
    EXPECT_EQ(scheduled.out, "scheduled 7 at 2027-01-05 22:30:00\n");

    auto early = WraplingRun({"notifications", "deliver", "--data-dir", dir, "--now", "2027-01-05 22:29"});
    EXPECT_EQ(early.out, "no notification is due\n");
    auto due = WraplingRun({"notifications", "deliver", "--data-dir", dir, "--now", "2027-01-05 22:31"});
    EXPECT_EQ(due.out, "posted 7: Come back\n");
    auto list = WraplingRun({"notifications", "list", "--data-dir", dir});
    EXPECT_NE(list.out.find("7  delivered  2027-01-05 22:30:00  once"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find(R"(data: {"Name":"level_start","Parameters":{"level":3}})"), std::string::npos) << list.out;
}

TEST(NotificationsToolTest, BadInputIsRefusedWithOneLineAndExitCodeTwo) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"notifications", "show"}, "\"show\" is not list, schedule or deliver"},
        {{"notifications", "schedule", "--title", "t", "--in", "1"}, "--id N, --title T and --in HOURS are needed"},
        {{"notifications", "schedule", "--id", "1", "--title", "t", "--in", "-1"}, "--in -1 is not between 0 and"},
        {{"notifications", "schedule", "--id", "1", "--title", "t", "--in", "1", "--data", "{oops"}, "--data is not JSON"},
        {{"notifications", "list", "--now", "2027-13-05 10:00"}, "--now: \"2027-13-05 10:00\" is not a local time"},
        {{"--now", "tomorrow", "--headless"}, "--now: \"tomorrow\" is not a local time"},
        // Fire times are seconds since 1970: year 9999 would come back as a date in 1816.
        {{"notifications", "list", "--now", "9999-01-05 10:00"}, "--now: 9999-01-05 10:00 is not between 1970 and 2200"},
        {{"--now", "1969-12-31 23:59", "--headless"}, "is not between 1970 and 2200"},
        {{"--from-notification", "42", "--headless", "--frames", "1"}, "no notification 42 is scheduled or delivered"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // The data folder goes last, which leaves the first two words in place for the trace line
        // below.
        args.insert(args.end(), {"--data-dir", dir});
        SCOPED_TRACE(args.front() + " " + args[1]);
        auto run = WraplingRun(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(Count(run.err, "\n"), 1u) << run.err;
    }
}

// What a notification carries is the device's word: on the console its control characters
// are shown, never obeyed, and data that is no event object is refused in words at the tap.
TEST(NotificationsToolTest, OutsideTextIsShownEscapedAndDataThatIsNoEventSaysWhatIsWrong) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    ASSERT_EQ(WraplingRun({"notifications", "schedule", "--id", "5", "--title", "Hi\x1b[2J\rthere\n\xc2\x9b", "--in", "1",
                           "--data", "[1, 2]", "--data-dir", dir})
                  .code,
              0);
    auto list = WraplingRun({"notifications", "list", "--data-dir", dir});
    EXPECT_NE(list.out.find("Hi\\x1b[2J\\x0dthere\\x0a\\u009b\n"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find('\x1b'), std::string::npos) << list.out;
    // The line feed in the title would make a fifth line if it were printed raw.
    EXPECT_EQ(Count(list.out, "\n"), 4u) << list.out;

    ASSERT_EQ(WraplingRun({"--headless", "--frames", "300", "--from-notification", "5", "--data-dir", dir}).code, 0);
    std::ifstream file(data.path() / "wrapling.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Notara: the notification's data is an array, not an object with \"Name\" and \"Parameters\""),
              std::string::npos)
        << log;
    // The reason is given in the program's own words; the JSON library's exception text must not
    // reach the log.
    EXPECT_EQ(log.find("json.exception"), std::string::npos) << log;
}

// Two launches of the real program (each a process, as the SDK starts once per process) at a
// chosen local time: the packaged plan lands inside the delivery window, and the second launch
// replaces it without doubles and without the first-launch notification.
TEST(NotificationsToolTest, PlayedLaunchesPlanThePackagedNotificationsOnceEach) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    auto play = [&](const char* now) {
        testsupport::ChildProgram child(WRAPLING_PROGRAM,
                                        {"--headless", "--frames", "240", "--data-dir", dir, "--now", now, "--seed", "1"},
                                        {.output = data.path() / "console.txt"});
        return child.ExitCode();
    };
    // From 10:00 the packaged plan puts id 1 two hours later, id 2 after 24 hours and id 3 after
    // 48.
    ASSERT_EQ(play("2027-01-05 10:00"), 0);
    auto first = WraplingRun({"notifications", "list", "--data-dir", dir});
    EXPECT_NE(first.out.find("permission: Allowed"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("     1  scheduled  2027-01-05 12:00"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("     2  scheduled  2027-01-06 10:00"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("     3  scheduled  2027-01-07 10:00"), std::string::npos) << first.out;

    // At 09:00 the next day id 2 is still waiting for 10:00. Planning again moves it to 24 hours
    // from the new launch, 09:00 on the 7th, instead of adding a second one.
    ASSERT_EQ(play("2027-01-06 09:00"), 0);
    auto second = WraplingRun({"notifications", "list", "--data-dir", dir});
    // The padding of the number column is part of the search, so a 1 inside a date or a time does
    // not match.
    EXPECT_EQ(second.out.find("     1  "), std::string::npos) << second.out;
    EXPECT_EQ(Count(second.out, "  scheduled  "), 2u) << second.out;
    EXPECT_NE(second.out.find("     2  scheduled  2027-01-07 09:00"), std::string::npos) << second.out;
}

}  // namespace
