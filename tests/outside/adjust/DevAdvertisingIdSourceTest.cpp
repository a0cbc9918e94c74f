/*
 * Checks that the advertising id source answers on another thread after its latency, keeps one id
 * per install in the preferences, and gives way to an id set in the profile. Unlike a driven
 * clock, real time passes here, so the tests wait on a recorder, which is declared before the
 * source and outlives it.
 */
#include "outside/adjust/DevAdvertisingIdSource.h"

#include <gtest/gtest.h>

#include <regex>

#include "outside/common/Recorded.h"

namespace {

using Profile = outside::DevAdvertisingIdSource::Profile;

TEST(DevAdvertisingIdSourceTest, AnswersAfterItsLatencyOnItsOwnThreadWithTheStableIdOfThisInstall) {
    auto prefs = engine::PlayerPrefs::InMemory();
    outsidetest::Recorded<std::string> answers;
    // Taken before the source exists, so the measured time cannot come out shorter than the
    // latency. No upper bound is checked, since a busy machine may answer late.
    const auto asked = std::chrono::steady_clock::now();
    {
        outside::DevAdvertisingIdSource source(prefs, {.latency = {0.05, 0}, .advertisingId = ""}, std::mt19937_64(1));
        source.RequestGoogleAdId(answers.Callback());
        source.RequestGoogleAdId(answers.Callback());
        ASSERT_TRUE(answers.WaitFor(2));
    }
    const auto calls = answers.calls();
    EXPECT_GE(outsidetest::SecondsAfter(asked, calls[0]), 0.05);
    EXPECT_EQ(calls[0].value, calls[1].value);
    // The pattern is that of a random UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(calls[0].value,
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << calls[0].value;
    for (const auto& call : calls) EXPECT_NE(call.thread, std::this_thread::get_id());
    // Another source over the same preferences, whatever its seed, is the same install.
    outside::DevAdvertisingIdSource again(prefs, {}, std::mt19937_64(2));
    // The seed differs, so an equal id must have come from the preferences.
    EXPECT_EQ(again.InstallId(), calls[0].value);
}

TEST(DevAdvertisingIdSourceTest, TheProfilesAdvertisingIdIsAnsweredInsteadOfTheInstallsOwn) {
    auto prefs = engine::PlayerPrefs::InMemory();
    outsidetest::Recorded<std::string> answers;
    outside::DevAdvertisingIdSource source(prefs, {.latency = {0, 0}, .advertisingId = "listed-test-device"},
                                           std::mt19937_64(1));
    source.RequestGoogleAdId(answers.Callback());
    EXPECT_EQ(answers.First().value, "listed-test-device");
}

TEST(DevAdvertisingIdSourceTest, RequestsStillWaitingWhenItIsDestroyedAreDropped) {
    auto prefs = engine::PlayerPrefs::InMemory();
    outsidetest::Recorded<std::string> answers;
    {
        outside::DevAdvertisingIdSource source(prefs, {.latency = {60, 0}, .advertisingId = ""}, std::mt19937_64(1));
        source.RequestGoogleAdId(answers.Callback());
    }
    // With a latency of 60 seconds the request is still pending when the source goes; the short
    // wait then shows that destruction did not answer it.
    EXPECT_FALSE(answers.WaitFor(1, std::chrono::milliseconds(50)));
}

}  // namespace
