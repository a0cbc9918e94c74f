// `wrapling config check` as a release runs it: the real program in a child process on the
// packaged assets, and on copies broken in one place each.
#include "app/ConfigCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "support/ChildProgram.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

struct ConfigCheckRun {
    int code;
    std::string output;
};

// Takes the exit code before reading the console text. `console` is declared ahead of `child`, so
// it is destroyed after it and the folder outlives the process object that writes there.
ConfigCheckRun RunConfigCheckOn(const std::filesystem::path& assets) {
    testsupport::TempDir console;
    testsupport::ChildProgram child(WRAPLING_PROGRAM, {"config", "check", "--assets", assets.string()},
                                    {.output = console.path() / "console.txt"});
    const int code = child.ExitCode();
    return {code, child.Output()};
}

/// Rewrites one packaged JSON file of `assets` through `change`.
void EditPackagedJson(const std::filesystem::path& assets, const char* file, const std::function<void(nlohmann::ordered_json&)>& change) {
    const auto path = assets / file;
    // `ordered_json` keeps the keys in file order, so the rewritten file differs from the packaged
    // one only by `change` and by layout. Text that does not parse throws here and fails the test.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::ifstream(path));
    change(json);
    // The reading stream above was a temporary and is already closed, so truncating loses nothing.
    // This one closes at the end of the statement, before the child program is started on the
    // copy.
    std::ofstream(path, std::ios::trunc) << json.dump(2);
}

TEST(ConfigCheckTest, ThePackagedConfigurationIsSound) {
    const ConfigCheckRun run = RunConfigCheckOn(testsupport::PackagedAssets());
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("is sound"), std::string::npos) << run.output;
}

TEST(ConfigCheckTest, EachBrokenCopyIsRefusedNamingTheFileAndPath) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(nlohmann::ordered_json&)> change;
        const char* expected;  // a line of the output
    };
    // The file named in the output can differ from the one edited: an event erased from
    // TallioConfig.json is reported against TovaloConfig.json, whose thresholds still refer to it.
    const Case cases[] = {
        {"a threshold event left out of the catalogue", "Config/TallioConfig.json",
         [](auto& json) { json["events"].erase("ecpmGreaterThan500"); },
         "Config/TovaloConfig.json: InterstitialEcpmEventThresholds: These events are missing in Tallio.Events: "
         "ecpmGreaterThan500"},
        {"a unit id repeated across formats", "Config/ApplovinMediationServiceConfig.json",
         [](auto& json) { json["_androidMrecAdUnitID"] = "wrapling-banner"; },
         "Config/ApplovinMediationServiceConfig.json: _androidMrecAdUnitID: Ad unit id wrapling-banner is configured "
         "for both Banner and Mrec"},
        {"a remote key without provider", "Config/NimbraConfig.json",
         [](auto& json) { json["settingProviderMap"].erase("interstitialShowCap"); },
         "Config/NimbraConfig.json: settingProviderMap.interstitialShowCap: remote key \"interstitialShowCap\" "
         "(TovaloConfig.InterstitialShowCap) has no provider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so one break does not carry over into the next check.
        testsupport::TempDir assets;
        std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
        EditPackagedJson(assets.path(), c.file, c.change);
        const ConfigCheckRun run = RunConfigCheckOn(assets.path());
        EXPECT_EQ(run.code, 1) << run.output;
        // The added newline ties the match to the end of a line: a message that went on to name a
        // second missing event would not match.
        EXPECT_NE(run.output.find(std::string(c.expected) + "\n"), std::string::npos) << run.output;
    }
}

}  // namespace
