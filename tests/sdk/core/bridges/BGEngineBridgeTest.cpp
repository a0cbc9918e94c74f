/*
 * Runs `BGEngineBridge` against a scripted services SDK and checks when it starts, on which thread
 * it reports and what it reports. Two steps of the test world are needed: the first starts the
 * services, and the second delivers the answer given on another thread in between. The scripted
 * Adjust service is initialized last, to see whether its ID is handed to the services.
 */
#include "sdk/core/bridges/BGEngineBridge.h"

#include <atomic>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "SdkThread.h"

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

// Records what the bridge passes in and finishes each initialization on a thread of `SdkThread`,
// with the `outcome` and final state set by the test.
class ScriptedServices final : public EngineServicesSdk {
public:
    explicit ScriptedServices(bridgetest::SdkThread& thread) : thread_(thread) {}
    TaskOutcome outcome;
    ServicesInitializationState reached = ServicesInitializationState::Initialized;
    // Atomic because the answer writes it on the SDK's thread while `State` may be called from
    // another.
    std::atomic<ServicesInitializationState> state{ServicesInitializationState::Uninitialized};
    std::vector<std::string> environments, externalIds;

    void InitializeAsync(ServicesInitializationOptions options, std::function<void(TaskOutcome)> onDone) override {
        environments.push_back(options.environmentName);
        thread_.Answer([this, onDone] {
            // The state changes before the handler runs, so a handler that asks for `State` sees
            // the one that was reached.
            state = reached;
            onDone(outcome);
        });
    }
    ServicesInitializationState State() const override { return state; }
    void SetExternalUserId(std::string id) override { externalIds.push_back(std::move(id)); }

private:
    bridgetest::SdkThread& thread_;
};

}  // namespace

// A task that finishes without a fault is not enough: the second row ends with an empty outcome
// but the state is still `Uninitialized`, and that must be reported as a failure. The third row
// covers a faulted task.
TEST(BGEngineBridgeTest, StartsFromAFrameAndReportsThePlatformsStateOnTheMainThread) {
    struct Case {
        TaskOutcome outcome;
        ServicesInitializationState reached;
        InitializationResult expected;
        const char* line;
    } cases[] = {
        {{}, ServicesInitializationState::Initialized, InitializationResult::Initialized,
         "Engine services initialization completed."},
        {{}, ServicesInitializationState::Uninitialized, InitializationResult::FailedToInitialize,
         "Engine services initialization state: Uninitialized"},
        {TaskOutcome::Faulted("no project"), ServicesInitializationState::Initializing,
         InitializationResult::FailedToInitialize, "Couldn't initialized."},
    };
    for (const auto& c : cases) {
        sdktest::SdkTestWorld sdk;
        EngineMainThreadDispatcher::Inject();
        bridgetest::SdkThread thread;
        ScriptedServices services(thread);
        services.outcome = c.outcome;
        services.reached = c.reached;
        BGEngineBridge::UseSdk(&services);
        bridgetest::ScriptedAdjust adjust;
        adjust.id = "adid-7";
        BridgeLinks::UseAdjust(&adjust);
        std::vector<InitializationResult> results;
        BGEngineBridge::Instance().WhenReady([&](InitializationResult r) { results.push_back(r); });
        engine::PlatformLog::ScopedCapture log;

        BGEngineBridge::Inject();
        EXPECT_TRUE(services.environments.empty()) << "started from the dispatcher";
        // `Inject` only schedules the start, and this step carries it out. The next one, after the
        // join, brings the result back to the main thread.
        sdk.Step();
        EXPECT_THAT(services.environments, ElementsAre("production"));
        thread.Join();
        EXPECT_TRUE(results.empty()) << "reported off the main thread";
        sdk.Step();
        EXPECT_THAT(results, ElementsAre(c.expected));
        EXPECT_THAT(sdktest::Lines(log, BGEngineBridge::kTag), ::testing::Contains(c.line));

        // By now the bridge has its result, and "adid-7" must be passed on once if that was a
        // success and not at all otherwise.
        adjust.Initialize();
        EXPECT_EQ(services.externalIds.size(), c.expected == InitializationResult::Initialized ? 1u : 0u);
        // `services` lives for one round of the loop, so the bridge must let go of it before the
        // round ends.
        BGEngineBridge::UseSdk(nullptr);
    }
}
