/*
 * Builds a small assets tree in a temporary folder and checks how `Resources` maps short names to
 * file contents, refuses paths that step out of its root, and lists a folder. The fixture writes
 * the tree afresh before each test, and the tests then only read it. Loading, existence and
 * listing are checked against one another, so a path that a listing returns must also exist for a
 * loader.
 */
#include "engine/io/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/PlatformLog.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class ResourcesTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so `resources` already holds its root before any of
    // these files is written.
    void SetUp() override {
        Write("secret.json", "outside");  // next to the assets folder, never reachable
        Write("assets/RemoteData.json", "remote json");
        Write("assets/Levels/Level1.json", "level one json");
        Write("assets/Levels/Level1.txt", "level one text");
        Write("assets/Levels/Level2.txt", "level two text");
        Write("assets/Levels/Level10.json", "level ten");
        Write("assets/Levels/notes.md", "notes");
        Write("assets/Levels/v1..2.json", "dots");
        Write("assets/Levels/.hidden", "hidden");
        std::filesystem::create_directories(dir.path() / "assets/Levels/Nested");
    }
    // Parent folders are created first because an output stream does not make them. The unnamed
    // stream closes at the end of its statement, so the text is on disk before the next step.
    void Write(const std::string& relative, const std::string& text) {
        auto path = dir.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Must stay above `resources`, whose root path is built from it during member initialization.
    testsupport::TempDir dir;
    Resources resources{dir.path() / "assets"};
};

TEST_F(ResourcesTest, LoadTextPrefersJsonThenTextThenTheExactName) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    // Level1 exists as both .json and .txt, so the bare name shows the preference, while the full
    // name "Levels/Level1.txt" still reaches the text file. Folders and the empty path give no
    // text.
    const Case cases[] = {
        {"Levels/Level1", "level one json"},
        {"Levels/Level2", "level two text"},
        {"Levels/notes.md", "notes"},
        {"Levels/Level1.txt", "level one text"},
        {"RemoteData", "remote json"},
        {"Levels/v1..2", "dots"},  // dots inside a name are not a parent step
        {"Levels/Missing", std::nullopt},
        {"Levels", std::nullopt},
        {"Levels/Nested", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resources.LoadText(c.path), c.text) << c.path;
        EXPECT_EQ(resources.Exists(c.path), c.text.has_value()) << c.path;
    }
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefusedWithAnError) {
    // The extension is left off on purpose: "../secret" would find secret.json by the usual lookup
    // if the path were not refused. "Levels/.." only leads back to the root and is refused as
    // well.
    const std::string paths[] = {"../secret", "Levels/../../secret", "Levels/..", "..", "/etc/passwd",
                                 (dir.path() / "secret").string()};
    for (const std::string& path : paths) {
        // A new capture for each path keeps one path's message from satisfying the check for the
        // next.
        PlatformLog::ScopedCapture log;
        EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(log.Contains(LogSeverity::Error, "refused resource path")) << path;
    }
    PlatformLog::ScopedCapture log;
    EXPECT_TRUE(resources.ListFolder("../").empty());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "refused resource path"));
}

TEST_F(ResourcesTest, ListFolderGivesSortedLoadablePaths) {
    // Level1 has two files but is listed once, and the hidden file and the nested folder are left
    // out. The order is by character, not by number, so Level10 comes before Level2.
    EXPECT_THAT(resources.ListFolder("Levels"),
                ElementsAre("Levels/Level1", "Levels/Level10", "Levels/Level2", "Levels/notes.md", "Levels/v1..2"));
    EXPECT_EQ(resources.ListFolder("Levels/"), resources.ListFolder("Levels"));
    EXPECT_THAT(resources.ListFolder(""), ElementsAre("RemoteData"));
    EXPECT_TRUE(resources.ListFolder("Missing").empty());
    for (const std::string& path : resources.ListFolder("Levels")) EXPECT_TRUE(resources.Exists(path)) << path;
}

}  // namespace
}  // namespace engine
