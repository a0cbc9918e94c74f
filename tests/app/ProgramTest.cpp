#include "app/Program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/LevelOrder.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

struct Result {
    int code;
    std::string out, err;
};

Result Wrapling(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = app::RunProgram(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(ProgramTest, ScriptedDebugKeysAdvanceTheStoredProgress) {
    testsupport::TempDir data;
    std::string dir = data.path().string();
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "200", "--press", "N@30,N@60,N@90"}).code, 0);
    EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", dir}).out, "4\n");
    EXPECT_EQ(Wrapling({"--data-dir", dir, "prefs", "get", "LevelID"}).out, "4\n");

    // From the last template one more level wraps the index while the shown number rises.
    engine::Resources assets(testsupport::PackagedAssets());
    int count = game::LevelOrder::Parse(assets.LoadText("LevelOrder").value())->PlayableCount();
    ASSERT_EQ(Wrapling({"prefs", "set", "LevelID", "int:" + std::to_string(count), "--data-dir", dir}).code, 0);
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "60", "--press", "N@30"}).code, 0);
    EXPECT_EQ(Wrapling({"prefs", "get", "LevelID", "--data-dir", dir}).out, "1\n");
    EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", dir}).out, "5\n");
}

TEST(ProgramTest, LoggingConfigurationComesFromTheAssetsFolderGiven) {
    testsupport::TempDir assets, data;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    std::ofstream(assets.path() / "Config" / "LoggerConfig.json") << R"({"Loggers": {"Hoardly": "Warn"}})";

    ASSERT_EQ(Wrapling({"--headless", "--frames", "5", "--assets", assets.path().string(), "--data-dir",
                        data.path().string()})
                  .code,
              0);
    std::ifstream file(data.path() / "wrapling.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Globra: DefaultLocalizeService is registered"), std::string::npos) << log;
    EXPECT_EQ(log.find("Hoardly: Initializing..."), std::string::npos) << log;
}

TEST(ProgramTest, BadArgumentsGetOneLineAndExitCodeTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--frames", "0"}, {"--frames", "many"}, {"--press", "N@soon"}, {"--press", "Nope@3"},
        {"prefs"},   {"levels", "frobnicate"}, {"--assets", "/no/such/folder"},
    };
    for (const auto& args : cases) {
        auto r = Wrapling(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(ProgramTest, HelpListsTheOptionsAndSubcommands) {
    auto r = Wrapling({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* word : {"--headless", "--data-dir", "--assets", "--frames", "--press", "prefs", "levels"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

}  // namespace
