// The level flow's events and paid actions in real runs of the program, each in a child
// process: a real boot with the development substitutes and their packaged profiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "support/ChildProgram.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

/// The exit code; `output` gets what the run printed.
int RunChild(const testsupport::TempDir& data, std::vector<std::string> args, std::string* output = nullptr) {
    args.insert(args.end(), {"--headless", "--data-dir", data.path().string(), "--seed", "3"});
    testsupport::ChildProgram child(WRAPLING_PROGRAM, args, {.output = data.path() / "console.txt"});
    const int code = child.ExitCode();
    EXPECT_EQ(code, 0) << child.Output();
    if (output) *output = child.Output();
    return code;
}

/// Empty when no substitute was ever sent an event (there is no log then).
std::vector<nlohmann::json> LoggedEvents(const testsupport::TempDir& data) {
    if (!std::filesystem::exists(data.path() / "events.sqlite")) return {};
    std::ostringstream out, err;
    EXPECT_EQ(app::RunProgram({"events", "--data-dir", data.path().string(), "--json"}, out, err), 0) << err.str();
    std::vector<nlohmann::json> rows;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) rows.push_back(nlohmann::json::parse(line));
    return rows;
}

/// Firebase events of the game by catalogue token, level events by their state.
std::map<std::string, int> GameEventCounts(const std::vector<nlohmann::json>& rows) {
    std::map<std::string, int> counts;
    for (const auto& row : rows) {
        if (row["service"] != "Firebase") continue;
        const std::string name = row["name"];
        if (name == "level_event") ++counts["level_event " + row["parameters"].value("LevelState", "")];
        // The game's own running total; the ad module's per-impression events have names of their own.
        else if (name == "ad_revenue_cumulative" || name == "app_open_ads_event") ++counts[name];
    }
    return counts;
}

std::string StoredShownLevel(const testsupport::TempDir& data) {
    std::ostringstream out, err;
    app::RunProgram({"prefs", "get", "CurrentLevelID", "--data-dir", data.path().string()}, out, err);
    return out.str().empty() ? "none" : out.str().substr(0, out.str().find('\n'));
}

TEST(LevelFlowProgramTest, FiveAutoplayedLevelsAreLoggedWithTheCataloguesNamesAndAnInterstitialAfterAResult) {
    testsupport::TempDir data;
    ASSERT_EQ(RunChild(data, {"--autoplay", "5"}), 0);
    const auto counts = GameEventCounts(LoggedEvents(data));
    EXPECT_EQ(counts.at("level_event Start"), 5);
    EXPECT_EQ(counts.at("level_event Complete"), 5);
    // The packaged caps allow the first interstitial at once and the next a minute later.
    EXPECT_GE(counts.at("ad_revenue_cumulative"), 1);
}

TEST(LevelFlowProgramTest, DontSendAnyEventInTheLoadingSceneLogsNoGameEvent) {
    testsupport::TempDir assets, data;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    const auto scene = assets.path() / "Scenes" / "Loading.json";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    std::string json = text.str();
    const std::string off = "\"dontSendAnyEvent\": false";
    ASSERT_NE(json.find(off), std::string::npos);
    json.replace(json.find(off), off.size(), "\"dontSendAnyEvent\": true");
    std::ofstream(scene) << json;

    std::string output;
    ASSERT_EQ(RunChild(data, {"--autoplay", "2", "--assets", assets.path().string()}, &output), 0);
    EXPECT_NE(output.find("2 of 2 levels completed"), std::string::npos) << output;
    EXPECT_TRUE(GameEventCounts(LoggedEvents(data)).empty());
}

// SKIP is pressed once the boot is over and the rewarded video has loaded (about 3 s in).
struct SkipCase {
    const char* name;
    std::vector<std::string> args;
    const char* shownLevelAfter;  // "none": nothing was stored, the level was not skipped
};
// Test output names the case, not its bytes.
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class LevelFlowSkipProgramTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(LevelFlowSkipProgramTest, SkipOnTheFirstLevel) {
    testsupport::TempDir data;
    std::vector<std::string> args = {"--frames", "700"};
    std::vector<std::string> extra = GetParam().args;
    if (!extra.empty() && extra.front() == "NOFILL") {
        std::ofstream(data.path() / "nofill.json") << R"({"Max": {"defaultUnit": {"fillRate": 0.0}}})";
        extra = {"--outside", (data.path() / "nofill.json").string()};
    }
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_EQ(RunChild(data, args), 0);
    EXPECT_EQ(StoredShownLevel(data), GetParam().shownLevelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFlowSkipProgramTest,
    ::testing::Values(SkipCase{"WatchedToTheEndSkips", {"--press", "S@250"}, "2"},
                      // The device's back key closes the test ad before its countdown has run out.
                      SkipCase{"ClosedEarlyDoesNothing", {"--press", "S@250,X@300"}, "none"},
                      SkipCase{"NoFillDoesNothing", {"NOFILL", "--press", "S@250"}, "none"},
                      SkipCase{"OfflineDoesNothing", {"--offline", "--press", "S@250"}, "none"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
