/*
 * Asks the Firebase app substitute for its dependency check under four profiles and compares the
 * answer with the profile. The default instance is absent before the check and appears afterwards
 * when the status is Available and no fault was set, so a case goes from the request through the
 * callback on the SDK thread to a second look at the app.
 */
#include "outside/firebase/DevFirebase.h"

#include <gtest/gtest.h>

#include "outside/common/Recorded.h"

namespace {

using BrenmoorGames::Toolkin::DependencyStatus;
using BrenmoorGames::Toolkin::TaskOutcome;

// Both callback arguments in one value, so that Recorded can keep them together.
struct Answer {
    TaskOutcome outcome;
    DependencyStatus status = DependencyStatus::UnavailableOther;
};

TEST(DevFirebaseAppTest, TheDependencyCheckAnswersTheProfilesStatusOnTheSdkThreadAfterItsLatency) {
    struct Case {
        DependencyStatus status;
        std::string fault;
        bool available;
    };
    // The last case pairs a good status with a fault: the fault wins and no app appears.
    const Case cases[] = {
        {DependencyStatus::Available, "", true},
        {DependencyStatus::UnavailableDisabled, "", false},
        {DependencyStatus::UnavailableMissing, "", false},
        {DependencyStatus::Available, "play services crashed", false},
    };
    for (const auto& c : cases) {
        outside::FirebaseProfile profile;
        profile.app = {.latency = {0.03, 0}, .dependencyStatus = c.status, .checkFault = c.fault, .projectId = "p1"};
        outside::DevFirebase firebase(profile, {}, std::mt19937_64(1));
        EXPECT_FALSE(firebase.app().DefaultInstance()) << "no app before the check";

        outsidetest::Recorded<Answer> answers;
        const auto asked = std::chrono::steady_clock::now();
        firebase.app().CheckAndFixDependenciesAsync(
            [&](TaskOutcome outcome, DependencyStatus status) { answers.Add({outcome, status}); });
        const auto call = answers.First();
        EXPECT_NE(call.thread, std::this_thread::get_id());
        EXPECT_GE(outsidetest::SecondsAfter(asked, call), 0.03);
        EXPECT_EQ(call.value.outcome.faulted, !c.fault.empty());
        EXPECT_EQ(call.value.outcome.message, c.fault);
        // With a fault the status is left unchecked, as the outcome already tells of the failure.
        if (c.fault.empty()) {
            EXPECT_EQ(call.value.status, c.status) << ToString(c.status);
        }
        auto app = firebase.app().DefaultInstance();
        ASSERT_EQ(app.has_value(), c.available) << ToString(c.status) << " " << c.fault;
        if (app) {
            EXPECT_EQ(app->projectId, "p1");
        }
    }
}

}  // namespace
