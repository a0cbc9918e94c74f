/*
 * Runs the Admost substitute on real time, once with a profile that succeeds and once with one
 * that fails. Remote values are read before the start and again after its callback, so both the
 * gate and the typed reads are checked. The callback runs on another thread, and its result comes
 * back through a Recorded.
 */
#include "outside/admost/DevAdmost.h"

#include <gtest/gtest.h>

#include "outside/common/Recorded.h"

namespace {

struct Started {
    bool success = false;
    std::string error;
};

TEST(DevAdmostTest, StartAnswersTheProfilesResultOnTheSdkThreadAndRemoteValuesCountOnlyOnceStarted) {
    for (bool succeeds : {true, false}) {
        outside::DevAdmost admost({.latency = {0.03, 0}, .initSuccess = succeeds, .errorMessage = "No network",
                                   .remoteConfig = {{"Cap", "7"}, {"Ratio", "0.25"}, {"On", "true"}, {"Name", "x"}}},
                                  std::mt19937_64(1));
        EXPECT_EQ(admost.GetLong("Cap", 3), 3) << "not started: the default";

        outsidetest::Recorded<Started> started;
        const auto asked = std::chrono::steady_clock::now();
        admost.Start({.appId = "app"}, [&](bool success, std::string error) { started.Add({success, error}); });
        // With no answer within five seconds First returns an empty Call, whose zero time point
        // makes the elapsed seconds negative, so the 0.03 check fails.
        const auto call = started.First();
        EXPECT_NE(call.thread, std::this_thread::get_id());
        EXPECT_GE(outsidetest::SecondsAfter(asked, call), 0.03);
        EXPECT_EQ(call.value.success, succeeds);
        EXPECT_EQ(call.value.error, succeeds ? "" : "No network");

        EXPECT_EQ(admost.GetLong("Cap", 3), succeeds ? 7 : 3);
        EXPECT_EQ(admost.GetDouble("Ratio", 1.0), succeeds ? 0.25 : 1.0);
        EXPECT_EQ(admost.GetBool("On", false), succeeds);
        EXPECT_EQ(admost.GetString("Name", "d"), succeeds ? "x" : "d");
        EXPECT_EQ(admost.GetLong("Unset", 9), 9);
        EXPECT_EQ(admost.GetLong("Name", 4), 4) << "text that is no number reads as the default";
    }
}

}  // namespace
