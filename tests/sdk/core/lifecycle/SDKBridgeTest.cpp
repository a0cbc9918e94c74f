#include "sdk/core/lifecycle/SDKBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/logging/LogManager.h"

using namespace BrenmoorGames::Toolkin;
using sdktest::Lines;
using ::testing::ElementsAre;

namespace {

template <int N>
class ProbeBridge final : public SDKBridge<ProbeBridge<N>> {
public:
    static constexpr const char* kTag = "Probe-Bridge";
    BrenmoorGames::Utilities::ILog& Logger() override { return BrenmoorGames::Utilities::LogManager::GetLogger(kTag); }

    int starts = 0;
    std::function<void(InitializationResult)> pending;

protected:
    void OnInitialize(std::function<void(InitializationResult)> setResult) override {
        ++starts;
        pending = std::move(setResult);
    }
};

}  // namespace

TEST(SDKBridgeTest, OfflineStartFailsThenSucceedsLateAndRunsItsWaiters) {
    sdktest::SdkTestWorld sdk;
    SystemReachability::SetOverride(NetworkReachability::NotReachable);
    using B = ProbeBridge<__LINE__>;
    auto& bridge = B::Instance();
    engine::PlatformLog::ScopedCapture log;
    std::vector<InitializationResult> ready;
    int initialized = 0;
    bridge.WhenReady([&](InitializationResult r) { ready.push_back(r); });
    bridge.WhenInitialized([&] { ++initialized; });

    bridge.Initialize();
    InternetConnectionManager::SetNetworkReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    bridge.pending(InitializationResult::Initialized);
    bridge.Initialize();

    EXPECT_THAT(ready, ElementsAre(InitializationResult::FailedToInitialize));
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(bridge.starts, 1);
    EXPECT_TRUE(bridge.LateInitialized());
    EXPECT_THAT(Lines(log, B::kTag), ElementsAre("App is offline, will initialize again after being online.",
                                                 "Initialization complete with result: FailedToInitialize",
                                                 "LateInitializing...",
                                                 "LateInitialization complete with result: Initialized",
                                                 "Already initialized!"));
}

TEST(SDKBridgeTest, OnlineStartHasNoLatePrefix) {
    sdktest::SdkTestWorld sdk;
    using B = ProbeBridge<__LINE__>;
    auto& bridge = B::Instance();
    engine::PlatformLog::ScopedCapture log;
    bridge.Initialize();
    bridge.Initialize();
    bridge.pending(InitializationResult::Initialized);

    EXPECT_FALSE(bridge.LateInitialized());
    EXPECT_TRUE(bridge.Ready());
    EXPECT_THAT(Lines(log, B::kTag), ElementsAre("Initializing...", "Already initializing!",
                                                 "Initialization complete with result: Initialized"));
}
