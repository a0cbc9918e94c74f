#include "tools/levels/LevelsCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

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
    std::ofstream(assets.path() / "LevelOrder2.json")
        << R"([{"order":"0","Id":"Level1"},{"order":"1","Id":"Gone"}])";
    std::ofstream(assets.path() / "LevelOrder4.json") << "[{";
    std::string out;
    EXPECT_EQ(Check(assets.path(), out), 1);
    EXPECT_NE(out.find("LevelOrder2\t1\tGone\tno template at Levels/Gone"), std::string::npos) << out;
    EXPECT_NE(out.find("LevelOrder4\t-\t-\tnot valid JSON"), std::string::npos) << out;
    EXPECT_NE(out.find(" 2 problems"), std::string::npos) << out;
}

TEST(LevelsCommandTest, RejectsUnknownActions) {
    std::ostringstream o, e;
    EXPECT_EQ(tools::RunLevelsCommand({"fix"}, testsupport::PackagedAssets(), o, e), 2);
}

}  // namespace
