/*
 * Drives the whole program through its command line and checks exit codes, printed text, the log
 * and what is left in the data folder. Most tests call the program inside the test process. Those
 * that need a signal, a kill, a read-only folder, a lock held by someone else or a fresh SDK start
 * it as a child process. A typical test plays some frames with scripted key presses and then reads
 * the stored progress back with the prefs command, so the data folder is the link between runs.
 */
#include "app/Program.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/level/LevelOrder.h"
#include "support/ChildProgram.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

struct Result {
    int code;
    std::string out, err;
};

// Gives the run streams of its own, so the output and errors of one command can be checked apart
// from those of another. The code is returned unchecked because many callers expect a refusal.
Result Wrapling(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = app::RunProgram(args, out, err);
    return {code, out.str(), err.str()};
}

// The game scene opens once the remote settings providers have answered (about 1.3 s at
// most with the packaged outside profiles), so the presses come after that.
TEST(ProgramTest, ScriptedDebugKeysAdvanceTheStoredProgress) {
    testsupport::TempDir data;
    std::string dir = data.path().string();
    // Progress starts at level 1, and three presses of N take both the shown number and the
    // template index to 4. The presses are 30 frames apart, and the run goes on well past the last
    // one.
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "320", "--press", "N@150,N@180,N@210"}).code, 0);
    EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", dir}).out, "4\n");
    EXPECT_EQ(Wrapling({"--data-dir", dir, "prefs", "get", "LevelID"}).out, "4\n");

    // From the last template one more level wraps the index while the shown number rises.
    engine::Resources assets(testsupport::PackagedAssets());
    // The wrap is tested at the real end of the packaged order, so the test keeps working when
    // levels are added. Setting the index to the count leaves the shown number at 4; one press
    // then gives index 1 and number 5.
    int count = game::LevelOrder::Parse(assets.LoadText("LevelOrder").value())->PlayableCount();
    ASSERT_EQ(Wrapling({"prefs", "set", "LevelID", "int:" + std::to_string(count), "--data-dir", dir}).code, 0);
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "180", "--press", "N@150"}).code, 0);
    EXPECT_EQ(Wrapling({"prefs", "get", "LevelID", "--data-dir", dir}).out, "1\n");
    EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", dir}).out, "5\n");
}

TEST(ProgramTest, LoggingConfigurationComesFromTheAssetsFolderGiven) {
    testsupport::TempDir assets, data;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    // Replaces the packaged logging configuration in the copied assets. Hoardly is limited to
    // warnings and Globra is not named, so Globra's line below proves that logging still works
    // while Hoardly's start message is held back.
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

TEST(ProgramTest, BadArgumentsGetOneLineSayingWhatIsAllowedAndExitCodeTwo) {
    // The numbers probe both ends of each range and values too large for a 64-bit integer or a
    // double, such as 1e400. A press is also checked against the length of the run: with 100
    // frames, frame 101 is refused, and without --frames the bound is 100000000. Key names are
    // matched exactly, so "n" is unknown although "N" is a key.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "0"}, "whole number from 1 to 100000000"},
        {{"--frames", "many"}, "whole number from 1 to 100000000"},
        {{"--frames", "100000001"}, "whole number from 1 to 100000000"},
        {{"--frames", "99999999999999999999"}, "whole number from 1 to 100000000"},
        {{"--autoplay", "0"}, "whole number from 1 to 10000"},
        {{"--autoplay", "1e400"}, "whole number from 1 to 10000"},
        {{"--press", "N@soon"}, "whole number from 0 to"},
        {{"--press", "Nope@3"}, "the keys are N, B, R, S, H, W, F, X, C"},
        {{"--press", "n@5"}, "unknown key \"n\""},
        {{"--press", "Escape@5"}, "unknown key \"Escape\""},
        {{"--press", "Z@5"}, "unknown key \"Z\""},
        {{"--press", "N@99999999999"}, "past the last frame, 100000000"},
        {{"--press", "N@2147483647"}, "past the last frame, 100000000"},
        {{"--frames", "100", "--press", "N@101"}, "past the last frame, 100"},
        {{"--screenshot", "shot.jpg"}, "only PNG files"},
        {{"prefs"}, "action"},
        {{"levels", "frobnicate"}, "check | validate"},
        {{"--assets", "/no/such/folder"}, "/no/such/folder"},
    };
    for (const auto& [args, message] : cases) {
        auto r = Wrapling(args);
        // Code 2 stands for arguments that cannot be used. A folder that exists but has no first
        // scene ends with 1 instead, as a later test shows.
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 200u) << r.err;
    }
}

TEST(ProgramTest, OutsideOverlayNestedBeyondTheBoundIsRefusedInOneLine) {
    testsupport::TempDir data;
    // Writes an overlay of exactly the given depth and runs the program with it. The two objects
    // count as two levels, so the loops start at 2: depth 257 adds 255 arrays around the 1.
    auto nested = [&](int depth) {
        const auto file = data.path() / ("nested-" + std::to_string(depth) + ".json");
        std::string text = R"({"Max": {"a": )";  // two levels of the depth
        for (int i = 2; i < depth; ++i) text += "[";
        text += "1";
        for (int i = 2; i < depth; ++i) text += "]";
        std::ofstream(file) << text << "}}";
        return Wrapling({"--headless", "--frames", "1", "--data-dir", data.path().string(), "--outside", file.string()});
    };
    // One level past the bound, and then far past it, must give the same short refusal.
    for (int depth : {257, 100'000}) {
        auto r = nested(depth);
        EXPECT_EQ(r.code, 2) << depth;
        EXPECT_NE(r.err.find("nested deeper than 256 levels"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // At the bound the file is read, and only its unknown member is refused.
    EXPECT_EQ(nested(256).err.find("nested deeper"), std::string::npos);
}

TEST(ProgramTest, TheShownLevelNumberStopsAtItsLargest) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    // This is the largest 32-bit signed integer, and adding one to it would overflow. Two presses
    // of N therefore leave the shown number alone, while the template index still moves from 1 to
    // 3.
    ASSERT_EQ(Wrapling({"prefs", "set", "CurrentLevelID", "int:2147483647", "--data-dir", dir}).code, 0);
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "200", "--press", "N@150,N@170"}).code, 0);
    EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", dir}).out, "2147483647\n");
    EXPECT_EQ(Wrapling({"prefs", "get", "LevelID", "--data-dir", dir}).out, "3\n");
}

// A remote order naming a template that is not packaged would leave an empty board at every
// start: the remote "LevelOrder" stands in, and the packaged one when that fails too.
TEST(ProgramTest, ARemoteLevelOrderNamingAMissingTemplateIsReplacedAndSaysWhichId) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    // Returns the order as JSON text, not as a JSON value, because the settings template below
    // carries it as a string.
    auto order = [](std::vector<std::string> ids) {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < ids.size(); ++i) list.push_back({{"order", std::to_string(i)}, {"Id", ids[i]}});
        return list.dump();
    };
    // LevelOrderId 3 selects LevelOrder3. In the first case its "Levell2" does not exist, so
    // LevelOrder is played. In the second case LevelOrder fails as well because of "Nowhere", and
    // the packaged order is used. The expected trace names each order passed over on the way.
    const struct {
        std::string levelOrder3, levelOrder, missing, played;
    } cases[] = {
        {order({"Level0", "Level1", "Levell2", "Level3"}), order({"Level0", "Level4", "Level5"}), "Levell2",
         "LevelOrder3 unusable; LevelOrder"},
        {order({"Level0", "../../x"}), order({"Level0", "Nowhere"}), "Nowhere",
         "LevelOrder3 unusable; LevelOrder unusable; packaged LevelOrder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        nlohmann::json server = {{"parameters",
                                  {{"LevelOrderId", {{"defaultValue", {{"value", "3"}}}}},
                                   {"LevelOrder3", {{"defaultValue", {{"value", c.levelOrder3}}}}},
                                   {"LevelOrder", {{"defaultValue", {{"value", c.levelOrder}}}}}}}};
        // The same copied assets serve both cases and this file is overwritten in each, while the
        // data folder is new every time, so no cached setting or progress carries over.
        std::ofstream(assets.path() / "Config" / "Outside" / "FirebaseRemoteConfigTemplate.json") << server.dump();
        testsupport::TempDir data;
        auto r = Wrapling({"--headless", "--frames", "240", "--seed", "3", "--boot-trace", "--assets",
                           assets.path().string(), "--data-dir", data.path().string()});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(c.played), std::string::npos) << r.out;
        std::ifstream file(data.path() / "wrapling.log");
        const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(log.find("names the level template \"" + c.missing + "\", which does not exist"), std::string::npos)
            << log;
        // A level is on the board: its index is stored once it has loaded.
        EXPECT_EQ(Wrapling({"prefs", "get", "LevelID", "--data-dir", data.path().string()}).out, "1\n");
    }
}

// Declared ahead of its definition further down because the next test already waits on the lock.
bool HeldByAnother(const std::filesystem::path& file);

// A stop right at the start, autoplay included, is a clean end: the databases closed and
// their write-ahead logs folded in.
TEST(ProgramTest, AStopInTheFirstMomentsOfAnAutoplayEndsItCleanly) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    // A short run first sets up the data folder, so the games stopped below start on existing
    // files.
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "5"}).code, 0);
    // As soon as the game holds its data folder (before its first frame), and during the play.
    for (int delayMs : {0, 300}) {
        SCOPED_TRACE(delayMs);
        testsupport::ChildProgram game(WRAPLING_PROGRAM, {"--headless", "--data-dir", dir, "--autoplay", "50"},
                                       {.output = data.path() / "console.txt"});
        ASSERT_TRUE(game.started());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The wait polls in very short steps so that, with no delay added, the signal arrives
        // close to the moment the lock is taken. The deadline keeps the test from hanging if the
        // game never takes it.
        while (!HeldByAnother(data.path() / "wrapling.lock") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(game.pid(), SIGTERM);
        EXPECT_NE(game.ExitCode(), -1) << game.Output();  // -1: the signal ended it
        std::error_code missing;
        // SQLite removes its write-ahead log when the last connection closes cleanly, so a missing
        // file counts as zero bytes here. The size call reports an error for a missing file, and
        // its return value is not a size then.
        const auto walBytes = std::filesystem::file_size(data.path() / "prefs.sqlite-wal", missing);
        EXPECT_EQ(missing ? 0u : walBytes, 0u) << game.Output();
    }
}

// Levels played but never kept are no success: an autoplay whose saves fail says so and
// exits 1. A file-size limit makes the data folder's files fail to grow, as a full disk would.
TEST(ProgramTest, AnAutoplayWhoseSavesFailExitsOneAndSaysSo) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "5"}).code, 0);
    // The shell sets the file-size limit and ignores the signal that would otherwise kill a
    // process exceeding it, so that writes fail with an error the game can report. Ignored signals
    // stay ignored across exec. The first argument after the script becomes $0, here the program,
    // and the rest are passed on through "$@".
    testsupport::ChildProgram game("/bin/sh",
                                   {"-c", "ulimit -f 128; trap '' XFSZ; exec \"$0\" \"$@\"", WRAPLING_PROGRAM,
                                    "--headless", "--data-dir", dir, "--autoplay", "2"},
                                   {.output = data.path() / "console.txt"});
    EXPECT_EQ(game.ExitCode(), 1) << game.Output();
    EXPECT_NE(game.Output().find("of the progress failed (see the log)"), std::string::npos) << game.Output();
}

// Each run in one process is a launch of its own: nothing the SDK made for the first run
// (stores subscribed to the save event, singletons holding its preferences) reaches into
// the second.
TEST(ProgramTest, TwoRunsInOneProcessEachKeepToTheirOwnDataFolder) {
    testsupport::TempDir first, second;
    const std::string one = first.path().string(), two = second.path().string();
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", one, "--frames", "200", "--press", "W@150"}).code, 0);
    // Taken between the two runs: the preferences of the first folder are compared with this text
    // after the second run, which would show anything written into the wrong folder.
    const std::string firstStores = Wrapling({"store", "list", "--data-dir", one}).out;
    const std::string firstPrefs = Wrapling({"prefs", "list", "--data-dir", one}).out;
    ASSERT_NE(firstStores.find("Tovalo"), std::string::npos) << firstStores;
    auto run = Wrapling({"--headless", "--data-dir", two, "--frames", "200", "--press", "W@150"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Wrapling({"prefs", "list", "--data-dir", one}).out, firstPrefs);
    // The second run starts at level 1 in its own folder, and one completion makes it 2. Progress
    // carried over from the first run would give 3.
    EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", two}).out, "2\n");
    EXPECT_NE(Wrapling({"store", "list", "--data-dir", two}).out.find("Tovalo"), std::string::npos);
}

// Cross-promotion's records are data like any other: a stale one naming the player's own
// files deletes none of them; and a relative data folder is recorded by its full path.
TEST(ProgramTest, CrossPromotionDeletesOnlyItsOwnDownloadsAndRecordsFullPaths) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "5"}).code, 0);
    // Each key is a download address and the value at the same position is the local file recorded
    // for it. These values point at the game's own files in the data folder.
    const nlohmann::json stale = {
        {"images",
         {{"m_keys", {"https://gone.example/a.png", "https://gone.example/b.png", "https://gone.example/c.png"}},
          {"m_values", {dir + "/prefs.sqlite", dir + "/prefs.sqlite.backup", dir + "/events.sqlite"}}}},
        {"videos", {{"m_keys", {"https://gone.example/v.y4m"}}, {"m_values", {dir + "/notifications.json"}}}}};
    ASSERT_EQ(Wrapling({"prefs", "set", "persistentData", "str:" + stale.dump(), "--data-dir", dir}).code, 0);
    ASSERT_EQ(Wrapling({"prefs", "set", "heralda_toPersistentData", "int:1", "--data-dir", dir}).code, 0);
    // A marker for the contents. The game creates its preferences file when there is none, so a
    // deleted one could exist again after the run, but it would no longer hold 7.
    ASSERT_EQ(Wrapling({"prefs", "set", "CurrentLevelID", "int:7", "--data-dir", dir}).code, 0);
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "300"}).code, 0);
    for (const char* name : {"prefs.sqlite", "prefs.sqlite.backup", "events.sqlite"})
        EXPECT_TRUE(std::filesystem::exists(data.path() / name)) << name;
    EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", dir}).out, "7\n");

    testsupport::TempDir work;
    const auto back = std::filesystem::current_path();
    // The working folder belongs to the whole process. It is put back right after the run and
    // before the assertions, since a failing assertion leaves the test early and would strand the
    // tests that follow in a folder about to be deleted.
    std::filesystem::current_path(work.path());
    auto relative = Wrapling({"--headless", "--data-dir", "player", "--frames", "300"});
    std::filesystem::current_path(back);
    ASSERT_EQ(relative.code, 0) << relative.err;
    const auto records = nlohmann::json::parse(
        Wrapling({"prefs", "get", "persistentData", "--data-dir", (work.path() / "player").string()}).out);
    // An empty list would let the loop below pass without checking a single path.
    ASSERT_FALSE(records["images"]["m_values"].empty()) << records;
    for (const auto& path : records["images"]["m_values"])
        EXPECT_EQ(std::filesystem::path(path.get<std::string>()).parent_path(), work.path() / "player") << path;
}

TEST(ProgramTest, AssetsWithoutTheFirstSceneAreRefusedWithExitCodeOne) {
    // Here the assets folder exists but is empty, so the arguments are accepted and the failure
    // comes when the first scene is loaded.
    testsupport::TempDir data, emptyAssets;
    auto r = Wrapling({"--headless", "--data-dir", data.path().string(), "--assets", emptyAssets.path().string(),
                       "--frames", "5"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot load the first scene from " + emptyAssets.path().string()), std::string::npos)
        << r.err;
}

TEST(ProgramTest, KilledRightAfterACompletionKeepsTheNewShownNumber) {
    testsupport::TempDir data;
    const auto file = data.path() / engine::PlayerPrefs::kFileName;
    // No --frames: the game runs until a signal, and only the kill ends it.
    testsupport::ChildProgram game(WRAPLING_PROGRAM, {"--headless", "--data-dir", data.path().string(), "--press", "W@150"},
                                   {.output = data.path() / "console.txt"});
    ASSERT_TRUE(game.started());
    // Reads the number the way an outside tool would, while the game is still running. A file that
    // is missing or not yet set up gives 0, so the caller simply polls again.
    auto shown = [&] {
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) return 0;
        try {
            return engine::PlayerPrefs::OpenReadOnly(file).GetInt("CurrentLevelID", 0);
        } catch (const std::exception&) {
            return 0;  // created but not set up yet
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (shown() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The kill must find the game still alive. Had it ended by itself, it would have had the
    // chance to save on the way out, and the test would say nothing about a sudden end.
    ASSERT_TRUE(game.Kill()) << "the game ended by itself: " << game.Output();

    // Opened again after the kill, so the values are those that reached the disk. The completion
    // raised the shown number to 2, while the template index is still 1.
    auto prefs = engine::PlayerPrefs::OpenReadOnly(file);
    EXPECT_EQ(prefs.GetInt("CurrentLevelID", 0), 2);
    EXPECT_EQ(prefs.GetInt("LevelID", 0), 1);  // the next template is stored when it loads
}

TEST(ProgramTest, ReadOnlyDataFolderIsPlayedInTranslationAndStillRead) {
    testsupport::TempDir fresh, played;
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", played.path().string(), "--frames", "180", "--press", "N@150"}).code, 0);
    // The first folder has never been used and the second holds one finished level. Both must be
    // playable, but stored progress can be read back from the second alone.
    for (const auto* data : {&fresh, &played}) {
        const std::string dir = data->path().string();
        // The console file lies outside the data folder, which the child cannot write to. The
        // process number in its name keeps test processes running side by side from sharing it.
        const auto console = std::filesystem::temp_directory_path() / ("wrapling-console-" + std::to_string(getpid()));
        auto run = [&](std::vector<std::string> args) {
            testsupport::ChildProgram child(WRAPLING_PROGRAM, std::move(args),
                                            {.output = console, .readOnlyFolder = data->path()});
            int code = child.ExitCode();
            std::string output = child.Output();
            std::filesystem::remove(console);
            return std::pair{code, output};
        };
        auto [code, output] = run({"--headless", "--data-dir", dir, "--frames", "240", "--press", "W@180"});
        // Making the folder read-only depends on what the system permits. Where it cannot be done
        // the test is skipped, since the child would tell nothing about the game.
        if (code == testsupport::ChildProgram::kCannotMount)
            GTEST_SKIP() << "cannot make a folder read-only here (no private mount namespace)";
        EXPECT_EQ(code, 0) << output;
        EXPECT_EQ(output.find("no text for"), std::string::npos) << output;  // no raw keys on screen
        // The child has no network, so the privacy documents' fetch errors come too; nothing
        // else is said about the data folder than the one warning.
        int folderLines = 0;
        // Counts the lines that name the folder or come from the preferences. Exactly one is
        // allowed, so a warning repeated at each failed save would fail the test.
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (line.find(dir) != std::string::npos || line.starts_with("Prefs:")) ++folderLines;
        EXPECT_EQ(folderLines, 1) << output;
        EXPECT_NE(output.find("progress will not be kept"), std::string::npos) << output;
        if (data != &played) continue;
        auto [listed, list] = run({"prefs", "list", "--data-dir", dir});
        EXPECT_EQ(listed, 0) << list;
        // The 2 comes from the press of N before the folder was made read-only. The completion
        // during the read-only run is not kept, or this would be 3.
        EXPECT_NE(list.find("CurrentLevelID\tint\t2\n"), std::string::npos) << list;
        auto [got, value] = run({"prefs", "get", "LevelID", "--data-dir", dir});
        EXPECT_EQ(got, 0);
        EXPECT_EQ(value, "2\n");
    }
}

// True once some process holds the exclusive lock on `file`.
bool HeldByAnother(const std::filesystem::path& file) {
    // A lock taken with flock belongs to the opened file, so this separate open conflicts with the
    // holder's lock. A file that does not exist yet counts as not held, which lets callers poll
    // before the game has created it.
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Tries to take the lock without waiting. If that succeeds nobody else had it, and closing the
    // file gives it back at once.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

TEST(ProgramTest, SecondGameOnTheSameDataFolderRefusesToStartWhileTheToolsStillRead) {
    testsupport::TempDir data, other;
    const std::string dir = data.path().string();
    // Leaves the shown number at 2, the value the reading commands must still find before and
    // after the refused changes.
    ASSERT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "180", "--press", "N@150"}).code, 0);
    struct Setup {
        const char* name;
        bool readOnly;
    } setups[] = {{"writable folder", false}, {"read-only folder", true}};
    for (const auto& setup : setups) {
        SCOPED_TRACE(setup.name);
        std::optional<std::filesystem::path> readOnly;
        if (setup.readOnly) readOnly = data.path();
        // Without --frames the first game runs until it is killed, so it holds the lock through
        // all the checks of its round.
        testsupport::ChildProgram first(WRAPLING_PROGRAM, {"--headless", "--data-dir", dir},
                                        {.output = other.path() / "first.txt", .readOnlyFolder = readOnly});
        // In a read-only folder the game cannot rely on creating a lock file, so the lock to wait
        // for is on the preferences file that is already there.
        const auto lockFile = setup.readOnly ? data.path() / engine::PlayerPrefs::kFileName : data.path() / "wrapling.lock";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!HeldByAnother(lockFile) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        testsupport::ChildProgram second(WRAPLING_PROGRAM, {"--headless", "--data-dir", dir, "--frames", "5"},
                                         {.output = other.path() / "second.txt", .readOnlyFolder = readOnly});
        const int secondCode = second.ExitCode();
        if (secondCode == testsupport::ChildProgram::kCannotMount)
            GTEST_SKIP() << "cannot make a folder read-only here (no private mount namespace)";
        const std::string secondOutput = second.Output();
        EXPECT_EQ(secondCode, 1) << secondOutput;
        EXPECT_NE(secondOutput.find("another game is already running on the data folder " + dir), std::string::npos)
            << secondOutput;
        EXPECT_EQ(std::count(secondOutput.begin(), secondOutput.end(), '\n'), 1) << secondOutput;

        // Looking into the folder is not playing in it.
        EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", dir}).out, "2\n");
        EXPECT_EQ(Wrapling({"prefs", "list", "--data-dir", dir}).code, 0);
        EXPECT_EQ(Wrapling({"store", "list", "--data-dir", dir}).code, 0);
        // Changing it is refused: the running game would overwrite the change at its next save.
        for (const std::vector<std::string>& change : {std::vector<std::string>{"prefs", "set", "CurrentLevelID", "int:9"},
                                                       {"prefs", "delete", "CurrentLevelID"},
                                                       {"store", "set", "hoardly", "coins", "int:50"}}) {
            std::vector<std::string> args = change;
            args.insert(args.end(), {"--data-dir", dir});
            const Result refused = Wrapling(args);
            EXPECT_EQ(refused.code, 1) << change[0] << " " << change[1];
            EXPECT_NE(refused.err.find(change[0] + ": nothing was changed: another game is already running"),
                      std::string::npos)
                << refused.err;
        }
        EXPECT_EQ(Wrapling({"prefs", "get", "CurrentLevelID", "--data-dir", dir}).out, "2\n");
        // Ends the first game before the next round starts its own on the same folder. The kill
        // gives it no chance to tidy up, which the runs after the loop rely on to show that the
        // lock goes with the process.
        ASSERT_TRUE(first.Kill()) << first.Output();
    }
    // The lock ends with the process that held it, however it ended.
    EXPECT_EQ(Wrapling({"--headless", "--data-dir", dir, "--frames", "5"}).code, 0);
    EXPECT_EQ(Wrapling({"prefs", "set", "CurrentLevelID", "int:9", "--data-dir", dir}).code, 0);
}

TEST(ProgramTest, HelpListsTheOptionsAndSubcommands) {
    auto r = Wrapling({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* word : {"--headless", "--data-dir", "--assets", "--frames", "--press", "prefs", "levels"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

}  // namespace

namespace {

TEST(ProgramTest, RemoteListShowsTheBoundKeysAndTheCacheAPlayedRunLeft) {
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    const auto console = std::filesystem::temp_directory_path() / ("wrapling-remote-" + std::to_string(getpid()));
    // Runs the program as a child and returns its exit code and console text together. The console
    // file is deleted after reading, so output from one run cannot be taken for that of the next.
    auto run = [&](std::vector<std::string> args) {
        testsupport::ChildProgram child(WRAPLING_PROGRAM, std::move(args), {.output = console});
        const int code = child.ExitCode();
        std::string output = child.Output();
        std::filesystem::remove(console);
        return std::pair{code, output};
    };
    // Listed before any game has run, for comparison: the note about a fresh start must be present
    // now and gone once a played run has left a cache.
    auto [fresh, before] = run({"remote", "list", "--data-dir", dir});
    EXPECT_EQ(fresh, 0) << before;
    EXPECT_NE(before.find("the game starts it afresh"), std::string::npos) << before;

    // In Turkey the packaged template sets the rating level: the run activates it.
    const auto overlay = data.path() / "turkey.json";
    std::ofstream(overlay) << R"({"Firebase": {"remoteConfig": {"country": "TR"}}})";
    auto [played, log] = run({"--headless", "--online", "--data-dir", dir, "--frames", "900", "--outside", overlay.string()});
    ASSERT_EQ(played, 0) << log;
    auto [listed, list] = run({"remote", "list", "--data-dir", dir});
    EXPECT_EQ(listed, 0) << list;
    for (const char* field : {"RemoteData.levelOrderId", "RemoteData.levelOrder5", "RemoteData.iosRateUsPopUpLevel"})
        EXPECT_NE(list.find(field), std::string::npos) << field << "\n" << list;
    EXPECT_EQ(list.find("(none)"), std::string::npos) << list;  // every key has a provider
    EXPECT_EQ(list.find("the game starts it afresh"), std::string::npos) << list;
    std::istringstream rows(list);
    std::string rating;
    // Searching backwards from position 0 tests for a prefix. The space after the key keeps a
    // longer key with the same beginning from matching.
    for (std::string row; std::getline(rows, row);)
        if (row.rfind("AndroidRateUsPopUpLevel ", 0) == 0) rating = row;
    // The pattern has to match the whole row: 5 in the cached column, 5 in the active one, then
    // "remote" with padding. If no row was found the text is empty and the match fails.
    EXPECT_THAT(rating, ::testing::MatchesRegex(".* 5 +5 +remote *")) << "cached and active, from the remote template\n"
                                                                      << list;
}

TEST(ProgramTest, ADeepLinkThatStartsTheGameReachesTheAttributionSdk) {
    testsupport::TempDir assets, data;
    std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
    // Written before the start because the logging configuration is read from this folder. The
    // level is set for Tallio-Adjust, the logger whose line is checked below.
    std::ofstream(assets.path() / "Config" / "LoggerConfig.json") << R"({"Loggers": {"Tallio-Adjust": "Debug"}})";
    ASSERT_EQ(Wrapling({"--headless", "--online", "--frames", "300", "--assets", assets.path().string(), "--data-dir",
                        data.path().string(), "--open-url", "wrapling://promo/42"})
                  .code,
              0);
    std::ifstream file(data.path() / "wrapling.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Tallio-Adjust: App started by deep link: wrapling://promo/42"), std::string::npos) << log;
    EXPECT_NE(log.find("opened with the deep link wrapling://promo/42"), std::string::npos) << log;

    // Text that is not a link is refused as a bad argument, with code 2 and the option's name,
    // before any game is played.
    const Result bad = Wrapling({"--headless", "--frames", "1", "--open-url", "not a link"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("--open-url"), std::string::npos) << bad.err;
}

TEST(ProgramTest, AdsPlaysHeadlessThenPrintsOneLinePerAdFormat) {
    testsupport::TempDir data;
    const Result run = Wrapling({"ads", "--frames", "240", "--data-dir", data.path().string()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Also protects the index below: with fewer than five lines the unsigned subtraction would
    // wrap around to a huge number.
    ASSERT_GE(lines.size(), 5u) << run.out;
    const char* names[] = {"banner ", "interstitial ", "rewarded ", "appopen ", "mrec "};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[lines.size() - 5 + i].rfind(names[i], 0), 0u) << run.out;
    // The packaged profile fills every unit shortly after the start.
    EXPECT_NE(lines[lines.size() - 4].find("enabled=yes loaded=yes"), std::string::npos) << run.out;
}

}  // namespace

namespace {

TEST(ProgramTest, AnalyticsStartsEveryRegisteredServiceDuringTheBoot) {
    // A program of its own: an earlier run in this process has started the modules already.
    testsupport::TempDir data;
    testsupport::ChildProgram game(WRAPLING_PROGRAM,
                                   {"--headless", "--online", "--frames", "600", "--data-dir", data.path().string()},
                                   {.output = data.path() / "console.txt"});
    ASSERT_EQ(game.ExitCode(), 0) << game.Output();
    std::ifstream file(data.path() / "wrapling.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Tallio: Initialization complete with result: Initialized"), std::string::npos) << log;
    // Looks for a result from each of the six services, whatever that result is. A service that
    // never reported would be missing from the log, and the failure message names it.
    for (const char* service : {"AdjustAnalyticsService", "FirebaseAnalyticsService", "AdmostAnalyticsService",
                                "NullEngineAnalyticsService", "NullGameAnalyticsService", "NullFacebookAnalyticsService"})
        EXPECT_NE(log.find(std::string("/ 6: \"") + service + "\" initialization result: "), std::string::npos) << service;
    // Whether or not an Adjust SDK is part of the app, its service reports a result.
    EXPECT_NE(log.find("Tallio-Adjust: Status: "), std::string::npos) << log;
}

}  // namespace

namespace {

// The video, notification, sound, image and font libraries (and the hundred behind FFmpeg)
// cost a headless run most of its memory and start-up while it used none of them: they
// come in at their first use. The dynamic loader's own account of what it loaded says so.
TEST(ProgramTest, AHeadlessRunLoadsNoneOfTheLibrariesItDoesNotUse) {
    testsupport::TempDir data;
    // The loader writes its account to the error stream when LD_DEBUG is set. It is set in the
    // shell's exec line, so it applies to the program and not to the test process.
    testsupport::ChildProgram game("/bin/sh",
                                   {"-c", "LD_DEBUG=files exec \"$0\" \"$@\"", WRAPLING_PROGRAM, "--headless",
                                    "--data-dir", data.path().string(), "--frames", "1"},
                                   {.output = data.path() / "console.txt"});
    ASSERT_EQ(game.ExitCode(), 0) << game.Output();
    const std::string loads = game.Output();
    // SQLite is needed in any run, so its entry proves that the account was captured. Without this
    // check an empty account would make the searches below pass for no reason.
    ASSERT_NE(loads.find("file=libsqlite3.so"), std::string::npos) << "no account of the loads:\n" << loads;
    for (const char* unused : {"libavformat", "libavcodec", "libswscale", "libnotify", "libSDL2_mixer", "libSDL2_image",
                               "libSDL2_ttf"})
        EXPECT_EQ(loads.find(std::string("file=") + unused), std::string::npos) << unused << " was loaded";
}

}  // namespace
