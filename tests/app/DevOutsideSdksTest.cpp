/*
 * Checks the substitutes for the outside SDKs at three ranges: built directly, through
 * `app::RunProgram` in this process, and in a child process. The last three tests write a small
 * JSON overlay into a temporary directory and hand its path over with `--outside`. What a run did
 * is then read from its exit code, its error or console output, and the `wrapling.log` in its data
 * directory. That log has to be read after the run is over.
 */
#include "app/DevOutsideSdks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Program.h"
#include "engine/io/PlayerPrefs.h"
#include "support/ChildProgram.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

// `prefs` and `profiles` are declared before `substitutes` and so outlive it, as it is built from
// both. The empty braces stand where an overlay could be given, so the packaged profiles are
// loaded as they are.
TEST(DevOutsideSdksTest, EveryPackagedProfileLoadsAndEverySdkIsHandedOn) {
    auto prefs = engine::PlayerPrefs::InMemory();
    const outside::OutsideProfiles profiles(engine::Resources(testsupport::PackagedAssets()), {}, outside::OutsideSeed(3));
    app::DevOutsideSdks substitutes(prefs, profiles);
    const app::OutsideSdks sdks = substitutes.sdks();
    // The SDK pointers have unrelated types, so they are compared as `const void*`. A pointer
    // added to `OutsideSdks` is not checked until it is listed here too.
    const void* all[] = {sdks.firebaseApp, sdks.crashReporting, sdks.firebaseRemoteConfig, sdks.firebaseAnalytics,
                         sdks.firebaseMessaging, sdks.admost, sdks.admostRemoteConfig, sdks.admostAttribution,
                         sdks.mediation, sdks.advertisingIds, sdks.facebook, sdks.engineServices};
    for (const void* sdk : all) EXPECT_NE(sdk, nullptr);
}

// Reads the log byte for byte, white space included. When the file is absent the stream yields
// nothing and the result is an empty string, so a search in it simply fails.
std::string LogOf(const std::filesystem::path& data) {
    std::ifstream file(data / "wrapling.log");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(DevOutsideSdksTest, TheProgramRefusesABadOverlayNamingTheFileAndField) {
    testsupport::TempDir dir;
    const auto bad = dir.path() / "bad.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(bad) << R"({"Max": {"countryCode": 90}})";
    std::ostringstream out, err;
    // Exit code 2 is what the program also gives for bad arguments; a completed run gives 0.
    EXPECT_EQ(app::RunProgram({"--headless", "--frames", "2", "--data-dir", (dir.path() / "data").string(), "--outside",
                               bad.string()},
                              out, err),
              2);
    // The message has to name both the packaged profile and the overlay laid over it, since the
    // faulty value could stand in either.
    EXPECT_NE(err.str().find("Config/Outside/Max.json with " + bad.string()), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("countryCode: expected a string"), std::string::npos) << err.str();
}

TEST(DevOutsideSdksTest, HeadlessTheSubstitutesAnswerWithinTheRunAsTheOverlaySays) {
    // Two seconds of frames: the Facebook substitute answers after its latency of game real time.
    testsupport::TempDir dir;
    const auto failing = dir.path() / "failing.json";
    std::ofstream(failing) << R"({"Facebook": {"initSuccess": false}})";
    // The first case runs on the packaged profile alone, the second changes one field of it, so
    // the different log line can only come from `initSuccess`.
    const struct {
        std::vector<std::string> extra;
        const char* expected;
    } cases[] = {
        {{}, "Outside-Facebook: asked to activate the app (initialized: true)"},
        {{"--outside", failing.string()}, "Failed to Initialize the Facebook SDK"},
    };
    int run = 0;
    for (const auto& c : cases) {
        // Each case gets a directory of its own, `data0` and then `data1`, so a line logged by the
        // first run cannot satisfy the search of the second.
        const auto data = dir.path() / ("data" + std::to_string(run++));
        std::vector<std::string> args{"--headless", "--frames", "120", "--seed", "4", "--data-dir", data.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        std::ostringstream out, err;
        ASSERT_EQ(app::RunProgram(args, out, err), 0) << err.str();
        EXPECT_NE(LogOf(data).find(c.expected), std::string::npos) << LogOf(data);
    }
}

TEST(DevOutsideSdksTest, TheBridgesStartAfterTheFirstSceneAndAFailingFirebaseLeavesTheBootGoing) {
    // A process of its own: the bridges start once per process.
    testsupport::TempDir dir;
    const auto failing = dir.path() / "firebase.json";
    std::ofstream(failing) << R"({"Firebase": {"app": {"dependencyStatus": "UnavailableUpdaterequired"}}})";
    const auto data = dir.path() / "data";
    // Long enough for the boot to wait out the mediation SDK's start as well.
    testsupport::ChildProgram game(WRAPLING_PROGRAM,
                                   {"--headless", "--frames", "240", "--seed", "4", "--data-dir", data.string(),
                                    "--outside", failing.string(), "--boot-trace"},
                                   {.output = dir.path() / "console.txt"});
    ASSERT_EQ(game.ExitCode(), 0) << game.Output();
    const std::string log = LogOf(data);
    // The first two lines show Firebase failing as the overlay says, the last two that the other
    // bridges still finish their start with success.
    for (const char* line : {"Firebase Bridge: Firebase app init result: UnavailableUpdaterequired",
                             "Firebase Bridge: Initialization complete with result: FailedToInitialize",
                             "Admost Bridge: Initialization complete with result: Initialized",
                             "EngineBridge: Initialization complete with result: Initialized"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // The boot trace is looked for in the console output, not in the log file.
    EXPECT_NE(game.Output().find("game scene playable after"), std::string::npos) << game.Output();
}

}  // namespace
