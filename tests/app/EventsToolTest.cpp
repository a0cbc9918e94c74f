/*
 * Exercises the `events` command from both ends. Sending goes through a child process that boots
 * the game and leaves its records in a data directory; listing runs in this process on the same
 * directory and is parsed back as one JSON object per line. The directory is the only link between
 * the two, so a send has to finish before its rows are listed. Other tests search `wrapling.log`
 * for the device id across two runs, and check that faulty arguments are refused before a game
 * starts.
 */
#include "app/EventsTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "support/ChildProgram.h"
#include "support/TempDir.h"

namespace {

/// One `wrapling events send` run in a child process: a real boot, its own SDK singletons.
int SendInChild(const testsupport::TempDir& data, std::vector<std::string> event, std::string* output = nullptr) {
    // `event` holds the event's name followed by its `KEY=VALUE` parameters, which puts them
    // directly after `send` and ahead of the options.
    std::vector<std::string> args = {"events", "send"};
    args.insert(args.end(), event.begin(), event.end());
    args.insert(args.end(), {"--data-dir", data.path().string(), "--seed", "11"});
    testsupport::ChildProgram child(WRAPLING_PROGRAM, args, {.output = data.path() / "send-console.txt"});
    // The exit code is asked for first, so the output is that of a child that has ended. A caller
    // that passes no `output` gets the code alone.
    const int code = child.ExitCode();
    if (output) *output = child.Output();
    return code;
}

// Lists in this process, with `filters` added behind the fixed arguments. A failed listing is
// reported with EXPECT because ASSERT cannot be used in a function that returns a value. A line
// that is not valid JSON makes `parse` throw, which fails the calling test.
std::vector<nlohmann::json> ListedJson(const testsupport::TempDir& data, std::vector<std::string> filters = {}) {
    std::vector<std::string> args = {"events", "--data-dir", data.path().string(), "--json"};
    args.insert(args.end(), filters.begin(), filters.end());
    std::ostringstream out, err;
    EXPECT_EQ(app::RunProgram(args, out, err), 0) << err.str();
    std::vector<nlohmann::json> rows;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) rows.push_back(nlohmann::json::parse(line));
    return rows;
}

// Returns the whole log. Runs that share a data directory add to the same file, so the text can
// hold the lines of several runs.
std::string LogText(const testsupport::TempDir& data) {
    std::ifstream file(data.path() / "wrapling.log");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Returns the first capture group of each match, in the order of the text. `pattern` needs a
// group; without one each entry would be empty. The iterators point into `text` and `pattern`,
// while the returned strings are copies and may outlive both.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.push_back((*it)[1]);
    return found;
}

TEST(EventsToolTest, SentEventsAreListedAsEachServiceTookThem) {
    testsupport::TempDir data;
    std::string console;
    ASSERT_EQ(SendInChild(data, {"LevelEvent", "LevelID=7", "LevelState=Start"}, &console), 0) << console;
    EXPECT_NE(console.find("sent LevelEvent with 2 parameters to AdjustAnalyticsService, FirebaseAnalyticsService"),
              std::string::npos)
        << console;
    // The command succeeds although Firebase turns this name down: a rejection is recorded in the
    // event log, not told by the exit code.
    ASSERT_EQ(SendInChild(data, {"firebase_x"}, &console), 0) << console;

    const auto rows = ListedJson(data);
    // Two events with a row from each of two services make four. The first child has ended before
    // the second starts, so rows 0 and 1 belong to `LevelEvent`.
    ASSERT_EQ(rows.size(), 4u);
    // Each SDK writes from its own thread, so the two rows of one event come in either order.
    const auto first = rows[0]["service"] == "Adjust" ? std::pair{rows[0], rows[1]} : std::pair{rows[1], rows[0]};
    const auto& [adjust, firebase] = first;
    // The catalogue's tokens: Adjust's dashboard token and Firebase's event name.
    EXPECT_EQ(adjust["service"], "Adjust");
    EXPECT_EQ(adjust["name"], "o08nau");
    EXPECT_EQ(adjust["accepted"], true);
    // Adjust's callback parameters are text, so 7 arrives as "7", while Firebase below keeps it as
    // a number.
    EXPECT_EQ(adjust["parameters"]["callbackParameters"]["LevelID"], "7");
    EXPECT_EQ(firebase["service"], "Firebase");
    EXPECT_EQ(firebase["name"], "level_event");
    EXPECT_EQ(firebase["accepted"], true);
    EXPECT_EQ(firebase["parameters"], (nlohmann::json{{"LevelID", 7}, {"LevelState", "Start"}}));

    // The two filters work together: `--rejected` drops Firebase's accepted `level_event` and
    // `--service` drops Adjust's rows. The service is given in lower case although the rows spell
    // it "Firebase".
    const auto rejected = ListedJson(data, {"--rejected", "--service", "firebase"});
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0]["name"], "firebase_x");
    EXPECT_EQ(rejected[0]["rejection"], "the event name \"firebase_x\" starts with the reserved prefix \"firebase_\"");
}

TEST(EventsToolTest, TheAdjustDeviceIdIsTheSameInTheNextRunAndReachesAdmostAndFirebase) {
    testsupport::TempDir data;
    // Three seconds of play: the attribution, which carries the id to Admost, takes up to 1.5.
    for (int run = 0; run < 2; ++run) {
        testsupport::ChildProgram game(WRAPLING_PROGRAM, {"--headless", "--frames", "180", "--data-dir", data.path().string()},
                                       {.output = data.path() / "console.txt"});
        ASSERT_EQ(game.ExitCode(), 0) << game.Output();
    }
    const std::string log = LogText(data);
    // The pattern captures only the device id, a run of word characters; the token and the
    // environment are matched but not compared.
    const auto started = Matches(log, std::regex("started with app token \\S+ in the \\S+ environment; device id (\\w+)"));
    // One match per run is needed before the two can be indexed and compared.
    ASSERT_EQ(started.size(), 2u) << log;
    EXPECT_EQ(started[0], started[1]);
    // Comparing with a vector of two copies checks the number of lines as well: each run sets the
    // id once, and both times it is the one Adjust started with.
    EXPECT_EQ(Matches(log, std::regex("attribution: set Adjust user id (\\w+)")),
              std::vector<std::string>(2, started[0]));
    EXPECT_EQ(Matches(log, std::regex("analytics: set user id (\\w+)")), std::vector<std::string>(2, started[0]));
}

TEST(EventsToolTest, BadArgumentsAreToldAndNothingRuns) {
    testsupport::TempDir data;
    struct Case {
        std::vector<std::string> args;
        const char* told;
    };
    // Each case has one fault: no name, a parameter without "=", a repeated key, an unknown
    // action, or a time that cannot be read.
    for (const auto& c : std::vector<Case>{
             {{"events", "send"}, "send needs an event name"},
             {{"events", "send", "x", "novalue"}, "\"novalue\" is not KEY=VALUE"},
             {{"events", "send", "x", "a=1", "a=2"}, "the parameter a is given twice"},
             {{"events", "shout"}, "\"shout\" is not an action"},
             {{"events", "--since", "last week"}, "--since: \"last week\" is neither"},
         }) {
        auto args = c.args;
        // The data directory comes after the faulty argument, so the checks below can look into it
        // for traces of a run.
        args.insert(args.end(), {"--data-dir", data.path().string()});
        std::ostringstream out, err;
        EXPECT_EQ(app::RunProgram(args, out, err), 2) << c.told;
        EXPECT_NE(err.str().find(c.told), std::string::npos) << err.str();
    }
    std::ostringstream out, err;
    // Here the arguments are well formed but there is nothing to list, which gives 1 instead of 2.
    // It also shows that none of the refused sends above left an event log in the directory.
    EXPECT_EQ(app::RunProgram({"events", "--data-dir", data.path().string()}, out, err), 1);
    EXPECT_NE(err.str().find("no event log at"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite"));  // no game was started
}

}  // namespace
