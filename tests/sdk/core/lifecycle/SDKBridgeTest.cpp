/*
 * Checks the start of a bridge to an outside SDK, which follows the same path as a module but
 * takes no configuration here. ProbeBridge stores the setter, so a test calls Initialize and later
 * invokes pending as the SDK's answer. An offline start fails at once and runs again when the
 * network returns. Results belong on the main thread: an answer from another thread goes through
 * the dispatcher and counts after the next frame.
 */
#include "sdk/core/lifecycle/SDKBridge.h"

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

using namespace BrenmoorGames::Toolkin;
using sdktest::Lines;
using ::testing::ElementsAre;

namespace {

class ProbeBridge final : public SDKBridge<ProbeBridge> {
public:
    static constexpr const char* kTag = "Probe-Bridge";
    BrenmoorGames::Utilities::ILog& Logger() override { return BrenmoorGames::Utilities::LogManager::GetLogger(kTag); }

    int starts = 0;
    // Set by OnInitialize, so it may be called only after a start has really run; an offline
    // Initialize leaves it empty.
    SetResult pending;

protected:
    void OnInitialize(SetResult setResult) override {
        ++starts;
        pending = std::move(setResult);
    }
};

}  // namespace

TEST(SDKBridgeTest, OfflineStartFailsThenSucceedsLateAndRunsItsWaiters) {
    sdktest::SdkTestWorld sdk;
    // Must precede Initialize, so that the first attempt fails before OnInitialize is reached.
    SystemReachability::SetOverride(NetworkReachability::NotReachable);
    using B = ProbeBridge;
    auto& bridge = B::Instance();
    engine::PlatformLog::ScopedCapture log;
    std::vector<InitializationResult> ready;
    int initialized = 0;
    bridge.WhenReady([&](InitializationResult r) { ready.push_back(r); });
    bridge.WhenInitialized([&] { ++initialized; });

    bridge.Initialize();
    // Triggers the late start within this call, which fills pending for the next line.
    InternetConnectionManager::SetNetworkReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    bridge.pending(InitializationResult::Initialized);
    // Refused, since the late success counts as a finished start; starts stays at 1.
    bridge.Initialize();

    EXPECT_THAT(ready, ElementsAre(InitializationResult::FailedToInitialize));
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(bridge.starts, 1);
    EXPECT_TRUE(bridge.LateInitialized());
    // The result lines are compared whole: unlike a module's, they carry no duration.
    EXPECT_THAT(Lines(log, B::kTag), ElementsAre("App is offline, will initialize again after being online.",
                                                 "Initialization complete with result: FailedToInitialize",
                                                 "LateInitializing...",
                                                 "LateInitialization complete with result: Initialized",
                                                 "Already initialized!"));
}

TEST(SDKBridgeTest, OnlineStartHasNoLatePrefix) {
    sdktest::SdkTestWorld sdk;
    using B = ProbeBridge;
    auto& bridge = B::Instance();
    engine::PlatformLog::ScopedCapture log;
    bridge.Initialize();
    bridge.Initialize();
    // Answers the one start under way; the second Initialize was refused with a log line and did
    // not replace the setter.
    bridge.pending(InitializationResult::Initialized);

    EXPECT_FALSE(bridge.LateInitialized());
    EXPECT_TRUE(bridge.Ready());
    EXPECT_THAT(Lines(log, B::kTag), ElementsAre("Initializing...", "Already initializing!",
                                                 "Initialization complete with result: Initialized"));
}

// An outside SDK answers on its own thread; the bridge must hand the answer to the main
// thread before setting its result.
TEST(SDKBridgeTest, ResultFromTheSdkThreadCountsOnceHandedToTheMainThread) {
    sdktest::SdkTestWorld sdk;
    EngineMainThreadDispatcher::Inject();
    auto& bridge = ProbeBridge::Instance();
    bridge.Initialize();
    std::vector<InitializationResult> ready;
    bridge.WhenReady([&](InitializationResult r) { ready.push_back(r); });

    std::thread([&] { EngineMainThreadDispatcher::Enqueue([&] { bridge.pending(InitializationResult::Initialized); }); })
        .join();
    // The thread has been joined, so the answer is surely queued by now, yet it must not have run
    // before the main thread's next frame.
    EXPECT_TRUE(ready.empty());
    sdk.Step();

    EXPECT_THAT(ready, ElementsAre(InitializationResult::Initialized));
}

TEST(SDKBridgeTest, ResultSetOnTheSdkThreadIsCaughtInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "the main-thread check is compiled into debug builds only";
#else
    // This style runs the test binary afresh for the death check instead of carrying on from a
    // fork, which suits a statement that starts a thread of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    sdktest::SdkTestWorld sdk;
    auto& bridge = ProbeBridge::Instance();
    bridge.Initialize();
    // The process must die and its error output must contain "own thread"; dying for some other
    // reason does not pass.
    EXPECT_DEATH(std::thread([&] { bridge.pending(InitializationResult::Initialized); }).join(), "own thread");
#endif
}
