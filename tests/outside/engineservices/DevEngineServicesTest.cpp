/*
 * Initialises the engine services substitute under three profiles and follows its state from
 * Initializing to the end. The outcome arrives on the SDK's thread, and the final state is read as
 * soon as it has, so the state must be settled before the callback runs.
 */
#include "outside/engineservices/DevEngineServices.h"

#include <gtest/gtest.h>

#include "outside/common/Recorded.h"

namespace {

using BrenmoorGames::Toolkin::ServicesInitializationState;
using BrenmoorGames::Toolkin::TaskOutcome;

TEST(DevEngineServicesTest, InitializationEndsInTheProfilesStateOrFaultOnTheSdkThreadAfterItsLatency) {
    struct Case {
        ServicesInitializationState after;
        std::string fault;
        ServicesInitializationState expected;
    };
    // A fault text wins over the state the profile asks for and leaves Uninitialized; ending there
    // without a text is not a fault.
    const Case cases[] = {
        {ServicesInitializationState::Initialized, "", ServicesInitializationState::Initialized},
        {ServicesInitializationState::Uninitialized, "", ServicesInitializationState::Uninitialized},
        {ServicesInitializationState::Initialized, "no project linked", ServicesInitializationState::Uninitialized},
    };
    for (const auto& c : cases) {
        outside::DevEngineServices services({.latency = {0.03, 0}, .stateAfterInitialize = c.after, .fault = c.fault},
                                            std::mt19937_64(1));
        outsidetest::Recorded<TaskOutcome> done;
        const auto asked = std::chrono::steady_clock::now();
        services.InitializeAsync({}, done.Callback());
        // Read well within the latency, so InitializeAsync itself must set this state before it
        // returns.
        EXPECT_EQ(services.State(), ServicesInitializationState::Initializing);
        const auto call = done.First();
        EXPECT_NE(call.thread, std::this_thread::get_id());
        EXPECT_GE(outsidetest::SecondsAfter(asked, call), 0.03);
        EXPECT_EQ(call.value.faulted, !c.fault.empty());
        EXPECT_EQ(call.value.message, c.fault);
        EXPECT_EQ(services.State(), c.expected) << ToString(c.expected);
    }
}

}  // namespace
