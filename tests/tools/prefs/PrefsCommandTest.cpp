/*
 * Exercises the prefs command end to end, through its exit code, its two output streams and the
 * file it leaves behind. Each run opens the store under the fixture's data folder again, so values
 * pass from one run to the next through the file alone. Tests seed or check that file with their
 * own store object. Exit code 0 stands for success, 1 for a missing key or unusable folder, and 2
 * for bad arguments.
 */
#include "tools/prefs/PrefsCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/io/PlayerPrefs.h"
#include "support/TempDir.h"

namespace tools {
namespace {

using engine::PlayerPrefs;
using ::testing::HasSubstr;

struct Result {
    int code;
    std::string out, err;
};

class PrefsCommandTest : public ::testing::Test {
protected:
    Result Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        int code = RunPrefsCommand(args, dataDir, out, err);
        return {code, out.str(), err.str()};
    }
    PlayerPrefs Store() { return PlayerPrefs::Open(dataDir / PlayerPrefs::kFileName); }

    testsupport::TempDir dir;
    // Declared after `dir` because its initializer reads `dir.path()`; members are built in
    // declaration order.
    std::filesystem::path dataDir = dir.path() / "data";
};

TEST_F(PrefsCommandTest, SetValuesAreSavedAndReadBack) {
    EXPECT_EQ(Run({"set", "LevelID", "int:12"}).code, 0);
    EXPECT_EQ(Run({"set", "volume", "float:0.1"}).code, 0);
    EXPECT_EQ(Run({"set", "MusicSound", "str:OFF"}).code, 0);
    // A second set of the same key replaces the first, so 13 is read back, not 12.
    EXPECT_EQ(Run({"set", "LevelID", "int:13"}).code, 0);

    PlayerPrefs prefs = Store();
    EXPECT_EQ(prefs.GetInt("LevelID"), 13);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetString("MusicSound"), "OFF");

    Result get = Run({"get", "volume"});
    EXPECT_EQ(get.code, 0);
    // The float nearest 0.1 prints as the short "0.1", without the extra digits a widening to
    // double would show.
    EXPECT_EQ(get.out, "0.1\n");
    EXPECT_EQ(Run({"get", "MusicSound"}).out, "OFF\n");
}

TEST_F(PrefsCommandTest, ListPrintsOneSortedLinePerKey) {
    {
        // The block saves and destroys this store before `list` opens the same file.
        PlayerPrefs prefs = Store();
        prefs.SetString("b", "two words");
        prefs.SetInt("a", -1);
        prefs.SetFloat("c", 1e20f);
        // Tabs separate the fields and newlines end the rows, so both must come out escaped, and
        // the backslash itself doubled, to keep one row per key.
        prefs.SetString("multi\tline", "x\ny\\z");
        ASSERT_TRUE(prefs.Save());
    }
    Result list = Run({"list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out,
              "a\tint\t-1\n"
              "b\tstring\ttwo words\n"
              "c\tfloat\t1e+20\n"
              "multi\\tline\tstring\tx\\ny\\\\z\n");
    EXPECT_EQ(list.err, "");
}

TEST_F(PrefsCommandTest, DeleteRemovesTheKeyFromTheFile) {
    ASSERT_EQ(Run({"set", "k", "int:1"}).code, 0);
    ASSERT_EQ(Run({"set", "keep", "int:2"}).code, 0);
    EXPECT_EQ(Run({"delete", "k"}).code, 0);
    PlayerPrefs prefs = Store();
    EXPECT_FALSE(prefs.HasKey("k"));
    EXPECT_TRUE(prefs.HasKey("keep"));
}

TEST_F(PrefsCommandTest, MissingKeyExitsWithOne) {
    for (const char* command : {"get", "delete"}) {
        Result result = Run({command, "nothing"});
        EXPECT_EQ(result.code, 1) << command;
        EXPECT_EQ(result.out, "") << command;
        EXPECT_THAT(result.err, HasSubstr("no key \"nothing\"")) << command;
    }
}

TEST_F(PrefsCommandTest, BadArgumentsExitWithTwoAndOneLineAndTouchNothing) {
    ASSERT_EQ(Run({"set", "k", "int:1"}).code, 0);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"show"},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"set", "k"},
        {"set", "k", "5"},
        {"set", "k", "int:99999999999"},
        {"set", "k", "float:nan"},
        {"set", "", "str:x"},
        {"delete"},
    };
    for (const auto& args : cases) {
        Result result = Run(args);
        std::string shown = args.empty() ? "(none)" : args[0];
        EXPECT_EQ(result.code, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        // Must stay an ASSERT: on an empty string `find` gives npos and `size() - 1` wraps to the
        // same number, so the next check would pass.
        ASSERT_FALSE(result.err.empty()) << shown;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
    // Several cases above name `k` in a set, yet the value from before them remains.
    EXPECT_EQ(Store().GetInt("k"), 1);
}

TEST_F(PrefsCommandTest, UnusableDataFolderExitsWithOne) {
    std::filesystem::create_directories(dir.path());
    // A plain file takes the folder's path. Its parent has to exist first, as ofstream creates no
    // folders.
    std::ofstream(dataDir) << "a file, not a folder";
    Result result = Run({"list"});
    EXPECT_EQ(result.code, 1);
    EXPECT_THAT(result.err, HasSubstr(dataDir.string()));
}

}  // namespace
}  // namespace tools
