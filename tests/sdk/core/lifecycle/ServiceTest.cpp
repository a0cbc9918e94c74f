/*
 * Takes a service through its start-up with a probe subclass whose start hook stores the result
 * callback instead of answering. The test body then calls that callback, so it decides when
 * initialization ends and with which result. Each test builds an SdkTestWorld before asking for
 * the service, registers waiters or calls Initialize, and compares counters, status and captured
 * log lines. The exact counts rely on the service instance starting with its counters at zero.
 */
#include "sdk/core/lifecycle/Service.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/ProbeModule.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"

using namespace BrenmoorGames::Toolkin;
using sdktest::Lines;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

using OwnerModule = sdktest::ProbeModule;

class ProbeService final
    : public Service<ProbeService, OwnerModule, sdktest::ProbeModuleConfig, sdktest::ProbeDebugger> {
public:
    static constexpr const char* kTag = "Probe-Service";
    BrenmoorGames::Utilities::ILog& Logger() override { return BrenmoorGames::Utilities::LogManager::GetLogger(kTag); }
    void RegisterToModule() override { ++registered; }

    int registered = 0;
    int starts = 0;
    bool throwOnStart = false;
    SetResult pending;

protected:
    void OnInitialize(SetResult setResult) override {
        ++starts;
        // Stored before the possible throw and not called here, so the service stays in its
        // initializing state until a test calls pending.
        pending = std::move(setResult);
        if (throwOnStart) throw std::runtime_error("provider missing");
    }
};

}  // namespace

TEST(ServiceTest, StartsOnceAndReportsItsStatus) {
    sdktest::SdkTestWorld sdk;
    using S = ProbeService;
    auto& service = S::Instance();
    engine::PlatformLog::ScopedCapture log;
    S::Inject();
    service.Initialize();
    // No result has been reported yet, so this call logs "Already initializing!" and leaves starts
    // at 1.
    service.Initialize();
    service.pending(InitializationResult::Initialized);
    // The first result stands: this later failure changes neither the status nor the log.
    service.pending(InitializationResult::FailedToInitialize);
    service.Initialize();

    EXPECT_EQ(service.registered, 1);
    EXPECT_EQ(service.starts, 1);
    EXPECT_TRUE(service.Ready());
    EXPECT_EQ(service.InitializationResult(), InitializationResult::Initialized);
    EXPECT_EQ(&S::Module(), &OwnerModule::Instance());
    auto lines = Lines(log, S::kTag);
    // Three Initialize calls and two results make four lines: start, refused repeat, one status,
    // refused repeat.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Initializing...");
    EXPECT_EQ(lines[1], "Already initializing!");
    // The elapsed time differs from run to run, so the match stops before the number.
    EXPECT_THAT(lines[2], StartsWith("Status: Initialized. It took "));
    EXPECT_EQ(lines[3], "Already initialized!");
}

TEST(ServiceTest, DeferredCallsAreNamedInTheLogOnlyWhenGivenAName) {
    sdktest::SdkTestWorld sdk;
    using S = ProbeService;
    auto& service = S::Instance();
    engine::PlatformLog::ScopedCapture log;
    std::vector<std::string> ran;
    // A named call that has to wait logs twice, once when it is queued and once when it runs.
    service.WhenInitialized([&] { ran.push_back("named"); }, "ShowBanner");
    service.WhenInitialized([&] { ran.push_back("unnamed"); });
    service.Initialize();
    service.pending(InitializationResult::Initialized);
    // The service is already up, so this runs at once and, despite its name, adds no line.
    service.WhenInitialized([&] { ran.push_back("after"); }, "HideBanner");

    EXPECT_THAT(ran, ElementsAre("named", "unnamed", "after"));
    auto lines = Lines(log, S::kTag);
    // Drops the start-up lines so that the comparison covers the deferral messages alone.
    std::erase_if(lines, [](const std::string& l) { return l == "Initializing..." || l.starts_with("Status: "); });
    EXPECT_THAT(lines, ElementsAre("ShowBanner will be invoked after successful initialization",
                                   "ShowBanner invoked after successful initialization"));
}

TEST(ServiceTest, DeferredCallsWaitThroughAFailure) {
    sdktest::SdkTestWorld sdk;
    auto& service = ProbeService::Instance();
    int calls = 0;
    service.WhenInitialized([&] { ++calls; }, "Track");
    service.Initialize();
    service.pending(InitializationResult::FailedToInitialize);
    // Registering after the failure does not run the call either, so both waiters stay uncalled.
    service.WhenInitialized([&] { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ServiceTest, AThrowingStartFailsAndTellsTheWaiters) {
    sdktest::SdkTestWorld sdk;
    auto& service = ProbeService::Instance();
    service.throwOnStart = true;
    std::vector<InitializationResult> ready;
    // Unlike WhenInitialized, this waiter receives the result and is called on failure too.
    service.WhenReady([&](InitializationResult r) { ready.push_back(r); });
    engine::PlatformLog::ScopedCapture log;

    // The exception from OnInitialize stops inside Initialize and becomes a FailedToInitialize
    // result, so waiters are not left hanging.
    EXPECT_NO_THROW(service.Initialize());

    EXPECT_THAT(ready, ElementsAre(InitializationResult::FailedToInitialize));
    auto lines = Lines(log, ProbeService::kTag);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Initialization threw: provider missing");
    EXPECT_THAT(lines[2], StartsWith("Status: FailedToInitialize. It took "));
}
