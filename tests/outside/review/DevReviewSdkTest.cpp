/*
 * Checks the two-step review flow: a request hands out information with a token, and a launch
 * takes that information and ends with an error code. Callbacks run on the SDK's thread and are
 * collected in Recorded lists, while the test moves a driven clock by hand. The times passed to
 * Advance are absolute, so a test that reuses one clock has to count from its present time.
 */
#include "outside/review/DevReviewSdk.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "engine/io/Resources.h"
#include "outside/common/Recorded.h"
#include "support/HeadlessWorld.h"

namespace {
using BrenmoorGames::RatovaModule::ReviewErrorCode;
using BrenmoorGames::RatovaModule::ReviewInfo;
using outside::DevReviewSdk;
using Requested = std::pair<ReviewErrorCode, ReviewInfo>;

// Fixed delays of 0.5 s for the request and 2 s for the sheet let the tests look just before and
// after an answer.
DevReviewSdk::Profile ReviewProfile(ReviewErrorCode requestError = ReviewErrorCode::NoError,
                                    ReviewErrorCode launchError = ReviewErrorCode::NoError) {
    DevReviewSdk::Profile profile;
    profile.latency = {0.5, 0};
    profile.sheetLatency = {2, 0};
    profile.requestError = requestError;
    profile.launchError = launchError;
    return profile;
}

TEST(DevReviewSdkTest, TheFlowIsRequestedThenLaunchedEachAnsweringAfterItsLatencyOnTheSdkThread) {
    auto clock = outside::OutsideClock::Driven();
    DevReviewSdk review(ReviewProfile(), std::mt19937_64(1), clock);
    auto manager = review.CreateReviewManager();
    outsidetest::Recorded<Requested> requested;
    // Recorded keeps one value per call, so the callback's two arguments are packed into a pair.
    manager->RequestReviewFlow([&](ReviewErrorCode error, ReviewInfo info) { requested.Add({error, std::move(info)}); });
    clock->Advance(0.4);
    EXPECT_TRUE(requested.calls().empty());
    // This is the moment 0.6 s, not 0.6 s more: the answer due at 0.5 s was still missing at 0.4
    // s.
    clock->Advance(0.6);
    ASSERT_EQ(requested.calls().size(), 1u);
    // A copy, because the names bound below refer into it and info is needed again for the launch.
    const Requested answer = requested.calls()[0].value;
    const auto& [error, info] = answer;
    EXPECT_EQ(error, ReviewErrorCode::NoError);
    EXPECT_FALSE(info.token.empty());
    EXPECT_NE(requested.calls()[0].thread, std::this_thread::get_id());

    outsidetest::Recorded<ReviewErrorCode> launched;
    manager->LaunchReviewFlow(info, launched.Callback());
    // Launched at 0.6 s, a sheet of 2 s can't end before 2.6 s, so nothing may have arrived at 2.5
    // s.
    clock->Advance(2.5);
    EXPECT_TRUE(launched.calls().empty()) << "the sheet is up for its time";
    clock->Advance(3.1);
    ASSERT_EQ(launched.calls().size(), 1u);
    EXPECT_EQ(launched.calls()[0].value, ReviewErrorCode::NoError);
    EXPECT_NE(launched.calls()[0].thread, std::this_thread::get_id());
}

// Every case has its own clock and SDK, so the absolute times 1 and 5 fit each of them.
TEST(DevReviewSdkTest, TheProfilesErrorsComeFromTheirStep) {
    struct Case {
        ReviewErrorCode requestError, launchError;
    };
    for (const Case& c : {Case{ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError},
                          Case{ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError},
                          Case{ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow}}) {
        auto clock = outside::OutsideClock::Driven();
        DevReviewSdk review(ReviewProfile(c.requestError, c.launchError), std::mt19937_64(1), clock);
        auto manager = review.CreateReviewManager();
        outsidetest::Recorded<Requested> requested;
        manager->RequestReviewFlow([&](ReviewErrorCode error, ReviewInfo info) { requested.Add({error, std::move(info)}); });
        clock->Advance(1);
        ASSERT_EQ(requested.calls().size(), 1u);
        EXPECT_EQ(requested.calls()[0].value.first, c.requestError);
        // A failed request leaves no flow to launch, so only the last case goes on to the second
        // step.
        if (c.requestError != ReviewErrorCode::NoError) continue;
        outsidetest::Recorded<ReviewErrorCode> launched;
        manager->LaunchReviewFlow(requested.calls()[0].value.second, launched.Callback());
        clock->Advance(5);
        ASSERT_EQ(launched.calls().size(), 1u);
        EXPECT_EQ(launched.calls()[0].value, c.launchError);
    }
}

TEST(DevReviewSdkTest, InformationItDidNotHandOutFailsTheLaunch) {
    auto clock = outside::OutsideClock::Driven();
    DevReviewSdk review(ReviewProfile(), std::mt19937_64(1), clock);
    // Besides malformed tokens the list holds "review-1", which has a number after the prefix but
    // was not handed out by this SDK. The form alone must not be enough.
    for (const char* token : {"", "review-", "review-1", "review-x", "other-1"}) {
        outsidetest::Recorded<ReviewErrorCode> launched;
        // The test keeps no manager beyond this statement, yet the answer must still arrive.
        review.CreateReviewManager()->LaunchReviewFlow(ReviewInfo{token}, launched.Callback());
        // The clock is shared by the cases, so it moves on from its present time: 5, 10, 15 and so
        // on.
        clock->Advance(clock->Now() + 5);
        ASSERT_EQ(launched.calls().size(), 1u) << token;
        EXPECT_EQ(launched.calls()[0].value, ReviewErrorCode::ErrorLaunchingFlow) << token << ": none was requested yet";
    }
}

// Reads the profile from the packaged assets instead of building one, and expects both steps to be
// set to succeed.
TEST(DevReviewSdkTest, ThePackagedProfileReads) {
    const outside::OutsideProfiles profiles(engine::Resources(testsupport::PackagedAssets()), {}, outside::OutsideSeed(1));
    const auto profile = profiles.Read<DevReviewSdk::Profile>(DevReviewSdk::kSdk);
    EXPECT_EQ(profile.requestError, ReviewErrorCode::NoError);
    EXPECT_EQ(profile.launchError, ReviewErrorCode::NoError);
}

}  // namespace
