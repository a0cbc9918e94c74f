/*
 * Pins down how a module gets from Initialize to its first result and who hears of it: waiters,
 * state subscribers and the log. ProbeModule keeps the setter it is given, so a test calls
 * Initialize and then Finish at the moment it wants the answer to arrive. Configuration and
 * reachability are set up before Initialize, because they decide whether the start runs, fails for
 * good or waits for the network. The world resets the singletons when it ends, which is why tables
 * of cases build one world per case.
 */
#include "sdk/core/lifecycle/Module.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/ProbeModule.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/SystemReachability.h"

using namespace BrenmoorGames::Toolkin;
using sdktest::Lines;
using sdktest::ProbeModule;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {
constexpr auto Initialized = InitializationResult::Initialized;
constexpr auto Failed = InitializationResult::FailedToInitialize;
}  // namespace

TEST(ModuleTest, SecondStartIsRefusedWhileRunningAndAfterCompletion) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", sdktest::kEnabledConfig);
    using M = ProbeModule;
    engine::PlatformLog::ScopedCapture log;
    auto& module = M::Instance();

    module.Initialize();
    // Finish has not been called yet, so this call finds the start still under way and must not
    // count a second one.
    module.Initialize();
    EXPECT_EQ(module.starts, 1);
    module.Finish(Initialized);
    module.Initialize();

    EXPECT_EQ(module.starts, 1);
    EXPECT_TRUE(module.Ready());
    auto lines = Lines(log, M::kTag);
    // One line for each of the three Initialize calls and one for the result, in the order they
    // happened.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Initializing...");
    EXPECT_EQ(lines[1], "Already initializing!");
    EXPECT_THAT(lines[2], StartsWith("Initialization complete with result: Initialized. It took "));
    EXPECT_EQ(lines[3], "Already initialized!");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Already initializing!"));
}

TEST(ModuleTest, WaitersHearTheFirstResultOnceAndLateWaitersAtOnce) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", sdktest::kEnabledConfig);
    using M = ProbeModule;
    auto& module = M::Instance();
    std::vector<InitializationResult> early, late;
    int stateChanges = 0;
    module.State().Subscribe(engine::DelegateKey::Named(&stateChanges), [&](bool init, InitializationResult) {
        // The call made on subscribing is left out, so the count stands for real changes of state.
        if (!init) ++stateChanges;
    });

    module.WhenReady([&](InitializationResult r) { early.push_back(r); });
    module.Initialize();
    // Initialize alone settles nothing: the waiter stays unheard until a result is set.
    EXPECT_TRUE(early.empty());
    module.Finish(Initialized);
    module.SetState(Failed);  // a second result is ignored
    module.WhenReady([&](InitializationResult r) { late.push_back(r); });

    EXPECT_THAT(early, ElementsAre(Initialized));
    EXPECT_THAT(late, ElementsAre(Initialized));
    EXPECT_EQ(module.State().Value(), Initialized);
    EXPECT_EQ(stateChanges, 1);
}

TEST(ModuleTest, ResultEqualToTheInitialStateStillRunsWaiters) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", sdktest::kEnabledConfig);
    using M = ProbeModule;
    auto& module = M::Instance();
    int stateChanges = 0, waiters = 0;
    module.State().Subscribe(engine::DelegateKey::Named(&stateChanges), [&](bool init, InitializationResult) {
        if (!init) ++stateChanges;
    });
    module.WhenReady([&](InitializationResult) { ++waiters; });

    module.Initialize();
    // Failed is also the value the state starts with, so setting it is no change and subscribers
    // stay silent. Waiters therefore have to be driven by the arrival of a result; driven by the
    // change, they would wait forever here.
    module.Finish(Failed);

    EXPECT_EQ(stateChanges, 0);
    EXPECT_EQ(waiters, 1);
}

TEST(ModuleTest, MissingOrDisabledConfigFailsForGood) {
    struct Case {
        const char* config;  // nullptr: no asset
        const char* line;
    };
    const Case cases[] = {
        {nullptr, "Config is not found!"},
        {R"({"enabled": false})", "ProbeModule is not enabled!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new world per case, since a module takes one result and would refuse the second case's
        // start.
        sdktest::SdkTestWorld sdk;
        if (c.config) sdk.WriteConfig("ProbeModuleConfig", c.config);
        engine::PlatformLog::ScopedCapture log;
        auto& module = ProbeModule::Instance();
        std::vector<InitializationResult> results;
        module.WhenReady([&](InitializationResult r) { results.push_back(r); });
        module.Initialize();
        // Going offline and back online is what wakes a module waiting for the network. This one
        // failed over its configuration, so it must not wake.
        InternetConnectionManager::SetNetworkReachability(NetworkReachability::NotReachable);
        InternetConnectionManager::SetNetworkReachability(NetworkReachability::ReachableViaCarrierDataNetwork);

        EXPECT_EQ(module.starts, 0);
        EXPECT_THAT(results, ElementsAre(Failed));
        EXPECT_FALSE(module.LateInitialized());
        auto lines = Lines(log, "Probe");
        // The reason and the result, with no "Initializing..." line, because OnInitialize is never
        // reached.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.line);
        EXPECT_EQ(lines[1].rfind("Initialization complete with result: FailedToInitialize. It took ", 0), 0u);
    }
}

TEST(ModuleTest, OfflineStartFailsThenRetriesLateOnceOnline) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", R"({"enabled": true, "internetRequired": true})");
    // Has to come before Initialize, which looks at the network to decide whether to start or to
    // wait.
    SystemReachability::SetOverride(NetworkReachability::NotReachable);
    using M = ProbeModule;
    auto& module = M::Instance();
    engine::PlatformLog::ScopedCapture log;
    std::vector<InitializationResult> ready;
    int initialized = 0;
    module.WhenReady([&](InitializationResult r) { ready.push_back(r); });
    module.WhenInitialized([&] { ++initialized; });

    module.Initialize();
    // The result comes within the Initialize call, so whoever waits for readiness is not held up
    // until the network returns.
    EXPECT_THAT(ready, ElementsAre(Failed));
    EXPECT_EQ(module.starts, 0);

    // The change starts the module within this very call, without a frame step.
    InternetConnectionManager::SetNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(module.starts, 1);
    EXPECT_TRUE(module.LateInitialized());
    // The late success reaches the WhenInitialized waiter, kept through the offline failure, and
    // turns the state to Initialized. The WhenReady waiter has already heard its one result and is
    // not called again.
    module.Finish(Initialized);
    // Further changes no longer concern the module.
    InternetConnectionManager::SetNetworkReachability(NetworkReachability::NotReachable);
    InternetConnectionManager::SetNetworkReachability(NetworkReachability::ReachableViaCarrierDataNetwork);

    EXPECT_EQ(module.starts, 1);
    EXPECT_EQ(initialized, 1);
    EXPECT_THAT(ready, ElementsAre(Failed));
    EXPECT_TRUE(module.Ready());
    auto lines = Lines(log, M::kTag);
    // Two lines for the offline attempt and two for the late one; the network changes after the
    // success add none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "App is offline, will initialize again after being online.");
    EXPECT_THAT(lines[1], StartsWith("Initialization complete with result: FailedToInitialize."));
    EXPECT_EQ(lines[2], "LateInitializing...");
    EXPECT_THAT(lines[3], StartsWith("LateInitialization complete with result: Initialized. It took "));
}

TEST(ModuleTest, WhenInitializedAfterAPlainFailureNeverRuns) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", sdktest::kEnabledConfig);
    auto& module = ProbeModule::Instance();
    int calls = 0;
    module.Initialize();
    // The network was reachable, so this is a plain failure and leaves no late start to hope for,
    // unlike a failure from being offline.
    module.Finish(Failed);
    module.WhenInitialized([&] { ++calls; });
    // Tries both ways a success might still slip in: a second result, which is ignored, and the
    // network going away and returning, which this module does not wait for.
    module.SetState(Initialized);
    InternetConnectionManager::SetNetworkReachability(NetworkReachability::NotReachable);
    InternetConnectionManager::SetNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(module.Ready());
}

TEST(ModuleTest, DurationCoversWorkTheWaitersDid) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", sdktest::kEnabledConfig);
    auto& module = ProbeModule::Instance();
    // Runs inside Finish, before the module takes its time. The duration must therefore be at
    // least 0.03 s although the start itself takes next to nothing.
    module.WhenReady([](InitializationResult) { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
    module.Initialize();
    module.Finish(Initialized);

    EXPECT_GE(module.InitializationDuration(), 0.03);
}

TEST(ModuleTest, InjectSetsUpTheDebuggerAndStartsOnlyWhenConfigured) {
    struct Case {
        const char* config;
        int starts;
    };
    const Case cases[] = {
        {R"({"enabled": true, "AutoInitialize": true})", 1},
        {R"({"enabled": true, "AutoInitialize": false})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        sdktest::SdkTestWorld sdk;
        sdk.WriteConfig("ProbeModuleConfig", c.config);
        engine::PlatformLog::ScopedCapture log;
        ProbeModule::Inject();
        // The debugger is set up in both cases; AutoInitialize decides about the start alone.
        EXPECT_EQ(ProbeModule::ModuleDebugger().initializeCalls, 1);
        EXPECT_EQ(ProbeModule::Instance().starts, c.starts);
        EXPECT_EQ(log.Contains("Auto Initializing"), c.starts == 1);
    }
}

TEST(ModuleTest, AThrowingStartIsLoggedAndEndsWithTheFirstResult) {
    struct Case {
        const char* name;
        // Empty means the body throws without having reported a result.
        std::optional<InitializationResult> setBeforeThrowing;
        InitializationResult outcome;
    };
    const Case cases[] = {
        {"throws before a result", std::nullopt, Failed},
        {"throws after succeeding", Initialized, Initialized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdktest::SdkTestWorld sdk;
        sdk.WriteConfig("ProbeModuleConfig", sdktest::kEnabledConfig);
        auto& module = ProbeModule::Instance();
        // Runs inside OnInitialize, so the exception leaves through the module's own start code.
        module.body = [&](const auto& setResult) {
            if (c.setBeforeThrowing) setResult(*c.setBeforeThrowing);
            throw std::runtime_error("no SDK today");
        };
        std::vector<InitializationResult> behind;  // the next step of a boot chain
        module.WhenReady([&](InitializationResult r) { behind.push_back(r); });
        engine::PlatformLog::ScopedCapture log;

        // The exception is caught and logged. If no result was set before it, the module fails; if
        // one was, that first result stands, so a throw after success leaves the state
        // Initialized.
        EXPECT_NO_THROW(module.Initialize());

        // One result either way: a missing one would stall whatever waits behind this module, and
        // a second one would run it twice.
        EXPECT_THAT(behind, ElementsAre(c.outcome));
        EXPECT_EQ(module.State().Value(), c.outcome);
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Initialization threw: no SDK today"));
        module.Initialize();  // over, not stuck initializing
        EXPECT_EQ(Lines(log, ProbeModule::kTag).back(), "Already initialized!");
    }
}

TEST(ModuleTest, AThrowingWaiterIsLoggedAndTheOthersStillRun) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", sdktest::kEnabledConfig);
    auto& module = ProbeModule::Instance();
    std::vector<std::string> ran;
    module.WhenReady([&](InitializationResult) {
        ran.push_back("first");
        throw std::logic_error("waiter bug");
    });
    // Not derived from std::exception, so there is no message to log and the text names an unknown
    // type instead.
    module.WhenInitialized([&] { throw 42; });
    module.WhenReady([&](InitializationResult) { ran.push_back("last"); });
    module.Initialize();
    // Opened after Initialize, so the "Initializing..." line is not among the captured ones.
    engine::PlatformLog::ScopedCapture log;

    EXPECT_NO_THROW(module.Finish(Initialized));
    // Ignored like any second result, so the module stays ready and no further line is logged.
    module.SetState(Failed);

    EXPECT_THAT(ran, ElementsAre("first", "last"));
    EXPECT_TRUE(module.Ready());
    // The two waiter lines follow the order of registration across WhenReady and WhenInitialized.
    // The completion line comes last because it is written after the waiters have run.
    EXPECT_THAT(Lines(log, ProbeModule::kTag),
                ElementsAre("A waiter threw: waiter bug", "A waiter threw: an exception of unknown type",
                            StartsWith("Initialization complete with result: Initialized.")));
}
