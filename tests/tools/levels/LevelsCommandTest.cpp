/*
 * Runs the levels command in process and judges it by its exit code and by the text on its two
 * streams: results on the first, progress and trace lines on the second. Tests that need faulty or
 * special data copy the packaged assets into a temporary folder and change the copy, so the
 * packaged files stay as they are. The expected codes are 0 for success, 1 for problems found and
 * 2 for an action or argument list the command can't use.
 */
#include "tools/levels/LevelsCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

// Returns the exit code and hands the report back through `out`; text on the error stream is
// dropped.
int Check(const std::filesystem::path& assets, std::string& out) {
    std::ostringstream o, e;
    int code = tools::RunLevelsCommand({"check"}, assets, o, e);
    out = o.str();
    return code;
}

TEST(LevelsCommandTest, EveryPackagedLevelOrderResolvesToSoundTemplates) {
    std::string out;
    EXPECT_EQ(Check(testsupport::PackagedAssets(), out), 0) << out;
    EXPECT_NE(out.find(" 0 problems"), std::string::npos) << out;
}

TEST(LevelsCommandTest, NamesEveryIdWithoutATemplateAndEveryBrokenOrder) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    // Level1 resolves and Gone doesn't, so this order adds one problem. The cut-off JSON in
    // LevelOrder4 adds the other, which makes the 2 in the summary.
    std::ofstream(assets.path() / "LevelOrder2.json")
        << R"([{"order":"0","Id":"Level1"},{"order":"1","Id":"Gone"}])";
    std::ofstream(assets.path() / "LevelOrder4.json") << "[{";
    std::string out;
    EXPECT_EQ(Check(assets.path(), out), 1);
    EXPECT_NE(out.find("LevelOrder2\t1\tGone\tno template at Levels/Gone"), std::string::npos) << out;
    EXPECT_NE(out.find("LevelOrder4\t-\t-\tnot valid JSON"), std::string::npos) << out;
    EXPECT_NE(out.find(" 2 problems"), std::string::npos) << out;
}

TEST(LevelsCommandTest, NamesTheFileAndPathOfAMisspeltMember) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    const auto level = assets.path() / "Levels" / "Level3.json";
    std::string text;
    {
        // The inner scope closes the reader before the same file is opened for writing further
        // down.
        std::ifstream in(level);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto at = text.find("\"orthSize\"");
    ASSERT_NE(at, std::string::npos);
    // 10 is the length of the key with both its quotes, so just the key changes and the file stays
    // valid JSON.
    text.replace(at, 10, "\"orthSzie\"");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Check reads it.
    std::ofstream(level) << text;
    std::string out;
    EXPECT_EQ(Check(assets.path(), out), 1);
    EXPECT_NE(out.find("\tLevel3\tLevels/Level3.json: Level3:Level.orthSzie: unknown member"), std::string::npos) << out;
    EXPECT_EQ(out.find("\tLevel2\t"), std::string::npos) << out;  // the other templates stay clean
}

TEST(LevelsCommandTest, WrongTypedMembersAreProblemsNotAborts) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    const auto level = assets.path() / "Levels" / "Level3.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(level));
    // Both changes keep the file valid JSON, and both must show up in one run: the first wrong
    // type may not hide the second.
    json["tag"] = 5;
    json["components"][0]["type"] = 7;
    std::ofstream(level) << json.dump();
    std::string out;
    EXPECT_EQ(Check(assets.path(), out), 1);
    EXPECT_NE(out.find("\tLevel3\tLevels/Level3.json: Level3.tag: expected a string"), std::string::npos) << out;
    EXPECT_NE(out.find("\tLevel3\tLevels/Level3.json: Level3: unknown component type 7"), std::string::npos) << out;
}

/// An assets folder whose seven level orders all hold `ids`.
void WriteOrders(const std::filesystem::path& assets, const std::vector<std::string>& ids) {
    for (const char* name : {"OrderedLevelOrder", "LevelOrder", "LevelOrder1", "LevelOrder2", "LevelOrder3",
                             "LevelOrder4", "LevelOrder5"}) {
        std::ofstream file(assets / (std::string(name) + ".json"));
        file << "[";
        // Runs to ids.size() inclusive and writes the first id twice: {Level1, Level3} becomes
        // order 0 Level1, 1 Level1, 2 Level3. `ids` must not be empty, because entry 0 reads
        // ids[0].
        for (std::size_t i = 0; i <= ids.size(); ++i)
            file << (i ? "," : "") << R"({"order":")" << i << R"(","Id":")" << ids[i == 0 ? 0 : i - 1] << R"("})";
        file << "]";
    }
}

TEST(LevelsCommandTest, ValidateSolvesTemplatesAndFailsOnAMissingOne) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);

    WriteOrders(assets.path(), {"Level1", "Level3"});
    std::ostringstream o, e;
    EXPECT_EQ(tools::RunLevelsCommand({"validate"}, assets.path(), o, e), 0) << o.str();
    // Each of the seven orders names Level1 twice and Level3 once, yet the total is 2: a template
    // counts once however often it is named.
    EXPECT_NE(o.str().find("2 of 2 templates solved in "), std::string::npos) << o.str();
    EXPECT_NE(e.str().find("[2/2] Level3"), std::string::npos) << e.str();  // progress

    WriteOrders(assets.path(), {"Level1", "Gone"});
    // Fresh streams, so text left from the first run can't satisfy the checks on the second.
    std::ostringstream o2, e2;
    EXPECT_EQ(tools::RunLevelsCommand({"validate"}, assets.path(), o2, e2), 1);
    // The id is padded to a column, so the match depends on the exact run of spaces.
    EXPECT_NE(o2.str().find("Gone       missing"), std::string::npos) << o2.str();
}

TEST(LevelsCommandTest, ValidatePlaysOnlyNamedTemplatesAndTraceShowsWhatTheBotDecides) {
    std::ostringstream o, e;
    EXPECT_EQ(tools::RunLevelsCommand({"validate", "Level3"}, testsupport::PackagedAssets(), o, e), 0) << o.str();
    EXPECT_NE(o.str().find("1 of 1 templates solved in "), std::string::npos) << o.str();
    EXPECT_EQ(e.str().find("planned"), std::string::npos) << e.str();  // no trace unless asked

    std::ostringstream o2, e2;
    EXPECT_EQ(tools::RunLevelsCommand({"trace", "Level3"}, testsupport::PackagedAssets(), o2, e2), 0) << o2.str();
    EXPECT_NE(e2.str().find("steer   body ("), std::string::npos) << e2.str();
    EXPECT_NE(e2.str().find("planned, "), std::string::npos) << e2.str();
    EXPECT_NE(e2.str().find(" s after the lift"), std::string::npos) << e2.str();  // carried home
    EXPECT_NE(e2.str().find("win panel "), std::string::npos) << e2.str();
}

TEST(LevelsCommandTest, PackagedLevelsAreSolvedDistinctAndOnACurve) {
    std::ostringstream o, e;
    EXPECT_EQ(tools::RunLevelsCommand({"validate"}, testsupport::PackagedAssets(), o, e), 0) << o.str();
    const std::string out = o.str();
    // `warned` starts at -1 because 0 is the value the test wants to see; a count that was never
    // read couldn't pass for it.
    int sawLevels = 0, limitLevels = 0, designs = 0, manySaws = 0, warned = -1, solved = 0, total = 0;
    const auto at = out.find(" hand levels whose wrong route meets a saw");
    ASSERT_NE(at, std::string::npos) << out;
    // sscanf matches from where it is pointed, so the scan must begin at the start of the line. If
    // no newline comes before the text, rfind returns npos, and npos + 1 wraps to 0, the start of
    // the output.
    const auto line = out.rfind('\n', at) + 1;
    // sscanf returns how many values it converted, so 3 means that all the counts were read.
    // Wording after the last number doesn't affect the result.
    ASSERT_EQ(std::sscanf(out.c_str() + line,
                          "%d hand levels whose wrong route meets a saw, %d classic levels built around the rope's limit in %d designs",
                          &sawLevels, &limitLevels, &designs),
              3)
        << out;
    EXPECT_GE(sawLevels, 15);
    EXPECT_GE(limitLevels, 10);
    EXPECT_GE(designs, 4);
    const auto sawLine = out.find(" levels carry two or more saws; ");
    ASSERT_NE(sawLine, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + out.rfind('\n', sawLine) + 1,
                          "%d levels carry two or more saws; %d start with the rope in a warning colour", &manySaws, &warned),
              2);
    EXPECT_GE(manySaws, 8);
    EXPECT_EQ(warned, 0);
    const auto solvedLine = out.find(" templates solved in ");
    ASSERT_NE(solvedLine, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + out.rfind('\n', solvedLine) + 1, "%d of %d templates solved", &solved, &total), 2);
    // The floor goes with the equality below, which 0 of 0 would also meet.
    EXPECT_GE(solved, 130);
    EXPECT_EQ(solved, total);
    // The game's own lines stay off the console: only the progress lines remain.
    std::istringstream progress(e.str());
    for (std::string l; std::getline(progress, l);) EXPECT_EQ(l.front(), '[') << l;
}

/// Level10 mirrored, turned by 12 degrees and drawn 1.15 times larger about a point.
nlohmann::json MirroredTurnedAndRescaled(nlohmann::json level) {
    constexpr double kTurn = 12 * 3.14159265358979 / 180, kScale = 1.15;
    for (auto& group : level["children"]) {
        // Other groups keep their places. `level` is a copy, so the caller's JSON isn't touched.
        if (group["name"] != "Obstacles" && group["name"] != "Items") continue;
        for (auto& piece : group["children"]) {
            // Negating x mirrors the piece, and y is taken relative to 20, so (0, 20) is the point
            // that stays put. A piece at (1, 20) becomes (-1, 0) here and ends near (-1.125,
            // 19.761) after the turn and the scaling.
            const double x = -piece["position"][0].get<double>(), y = piece["position"][1].get<double>() - 20;
            piece["position"][0] = kScale * (x * std::cos(kTurn) - y * std::sin(kTurn));
            piece["position"][1] = 20 + kScale * (x * std::sin(kTurn) + y * std::cos(kTurn));
            // A mirror reverses the sense of an angle, so the old one is subtracted: a piece at 30
            // degrees goes to -30 and, with the turn of 12, to -18.
            if (piece.contains("rotation")) piece["rotation"][2] = 12 - piece["rotation"][2].get<double>();
            for (auto& component : piece["components"]) {
                // Sizes and radii grow by the same factor as the distances, so the pieces keep
                // their proportion to the gaps between them.
                if (component.contains("size")) component["size"][0] = kScale * component["size"][0].get<double>();
                if (component.contains("size")) component["size"][1] = kScale * component["size"][1].get<double>();
                if (component.contains("radius")) component["radius"] = kScale * component["radius"].get<double>();
            }
        }
    }
    return level;
}

/// Two copies of one template under other names.
TEST(LevelsCommandTest, ValidateNamesTwoTemplatesWithOneLayout) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(assets.path() / "Levels" / "Level2.json", assets.path() / "Levels" / "Twin.json");
    WriteOrders(assets.path(), {"Level1", "Level2", "Twin"});
    std::ostringstream o, e;
    // Twin is a byte-for-byte copy of Level2. The later entry is reported as the repeat of the
    // earlier one, and the run ends with 1.
    EXPECT_EQ(tools::RunLevelsCommand({"validate"}, assets.path(), o, e), 1);
    EXPECT_NE(o.str().find("Twin has the layout of Level2"), std::string::npos) << o.str();
}

TEST(LevelsCommandTest, AMirroredTurnedAndRescaledCopyIsARepeatButAnotherLevelIsNot) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    const auto levels = assets.path() / "Levels";
    std::ofstream(levels / "Copy.json") << MirroredTurnedAndRescaled(nlohmann::json::parse(std::ifstream(levels / "Level10.json"))).dump();
    // Copy comes after Level10 because the report names the later entry as the repeat. Level9
    // stands between them as the control that must not be matched.
    WriteOrders(assets.path(), {"Level10", "Level9", "Copy"});
    std::ostringstream o, e;
    tools::RunLevelsCommand({"validate"}, assets.path(), o, e);
    EXPECT_NE(o.str().find("Copy has the layout of Level10"), std::string::npos) << o.str();
    EXPECT_EQ(o.str().find("Level9 has the layout"), std::string::npos) << o.str();
}

TEST(LevelsCommandTest, RejectsUnknownActions) {
    std::ostringstream o, e;
    EXPECT_EQ(tools::RunLevelsCommand({"fix"}, testsupport::PackagedAssets(), o, e), 2);
    // trace needs a template name after it; alone it gets the same code as an unknown action.
    EXPECT_EQ(tools::RunLevelsCommand({"trace"}, testsupport::PackagedAssets(), o, e), 2);
}

}  // namespace
