/*
 * Runs the levels command on the packaged assets, or on temporary copies with one thing changed,
 * and checks the exit code and the text. The check action looks at level orders and template
 * files, validate also has a bot play the templates, and trace prints what the bot decides. Code 0
 * means no problems, 1 that problems were found and 2 that the command was called wrongly. Results
 * go to the output stream, progress and traces to the error stream.
 */
#include "tools/levels/LevelsCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

// Hands back the report through the parameter and drops the error stream.
int Check(const std::filesystem::path& assets, std::string& out) {
    std::ostringstream o, e;
    int code = tools::RunLevelsCommand({"check"}, assets, o, e);
    out = o.str();
    return code;
}

TEST(LevelsCommandTest, EveryPackagedLevelOrderResolvesToSoundTemplates) {
    std::string out;
    EXPECT_EQ(Check(testsupport::PackagedAssets(), out), 0) << out;
    // The leading space matters: without it "10 problems" would match too.
    EXPECT_NE(out.find(" 0 problems"), std::string::npos) << out;
}

TEST(LevelsCommandTest, NamesEveryIdWithoutATemplateAndEveryBrokenOrder) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    // Opening the stream empties the copied file first, so the order holds just these two entries.
    // Level1 resolves and Gone does not, and with the broken LevelOrder4 below that makes the
    // expected total of 2.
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
        // The inner block closes the input before the same file is opened for writing. The empty
        // braces stand for the end-of-stream iterator.
        std::ifstream in(level);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto at = text.find("\"orthSize\"");
    ASSERT_NE(at, std::string::npos);
    // Ten characters are the eight letters and both quotes. The file stays valid JSON, so the
    // complaint must be about the member's name and not about syntax.
    text.replace(at, 10, "\"orthSzie\"");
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
    // Two members are broken in one template, and both must be reported, so the check has to go on
    // after the first.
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
        // Writes one entry more than there are ids, because entry 0 repeats the first id. For
        // Level1 and Level3 the entries are Level1, Level1, Level3. The list must not be empty,
        // since ids[0] is always read.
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
    // Seven orders name Level1 twice each and Level3 once, yet the total is 2: a template is
    // counted once however often it is listed.
    EXPECT_NE(o.str().find("2 of 2 templates solved in "), std::string::npos) << o.str();
    EXPECT_NE(e.str().find("[2/2] Level3"), std::string::npos) << e.str();  // progress

    WriteOrders(assets.path(), {"Level1", "Gone"});
    // Fresh streams keep text from the first run out of the second search.
    std::ostringstream o2, e2;
    EXPECT_EQ(tools::RunLevelsCommand({"validate"}, assets.path(), o2, e2), 1);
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
    int sawLevels = 0, limitLevels = 0, solved = 0, total = 0;
    const auto at = out.find(" hand levels whose wrong route meets a saw");
    ASSERT_NE(at, std::string::npos) << out;
    // Steps back from the match to the start of its line, where the first number stands. If the
    // match is on the first line, rfind returns npos and adding 1 wraps to 0, which is the start
    // of the text.
    const auto line = out.rfind('\n', at) + 1;
    // sscanf returns how many numbers it filled in, so 2 means both were found.
    ASSERT_EQ(std::sscanf(out.c_str() + line, "%d hand levels whose wrong route meets a saw, %d classic", &sawLevels, &limitLevels), 2);
    EXPECT_GE(sawLevels, 15);
    EXPECT_GE(limitLevels, 10);
    // The totals are expected on the very next line. The lower bound of 130 guards against a run
    // that solves everything because it found few templates.
    ASSERT_EQ(std::sscanf(out.c_str() + out.find('\n', at) + 1, "%d of %d templates solved", &solved, &total), 2) << out;
    EXPECT_GE(solved, 130);
    EXPECT_EQ(solved, total);
}

/// Two copies of one template under other names.
TEST(LevelsCommandTest, ValidateNamesTwoTemplatesWithOneLayout) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(assets.path() / "Levels" / "Level2.json", assets.path() / "Levels" / "Twin.json");
    // Both copies must be listed in the orders, because validate without names plays what the
    // orders hold. The twin comes after Level2 and is reported against it.
    WriteOrders(assets.path(), {"Level1", "Level2", "Twin"});
    std::ostringstream o, e;
    EXPECT_EQ(tools::RunLevelsCommand({"validate"}, assets.path(), o, e), 1);
    EXPECT_NE(o.str().find("Twin has the layout of Level2"), std::string::npos) << o.str();
}

TEST(LevelsCommandTest, RejectsUnknownActions) {
    std::ostringstream o, e;
    EXPECT_EQ(tools::RunLevelsCommand({"fix"}, testsupport::PackagedAssets(), o, e), 2);
    // Unlike validate, trace does not fall back to all templates when no name is given.
    EXPECT_EQ(tools::RunLevelsCommand({"trace"}, testsupport::PackagedAssets(), o, e), 2);
}

}  // namespace
