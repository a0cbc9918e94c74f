/*
 * Drives `BGAdmostBridge` from its start hook to the reported result, with a scripted SDK and a
 * scripted consent service in place of the real ones. A start passes through consent first, then
 * the SDK, whose answer arrives on another thread, and the result reaches the listeners only when
 * the test world steps. `AdmostWorld` links the scripted parts and collects the results, so a test
 * sets its script, calls `Inject` and then lets the answer through. The log lines are compared as
 * well, in order.
 */
#include "sdk/core/bridges/BGAdmostBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "SdkThread.h"

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

// Keeps every configuration it is started with, then answers from a thread of `SdkThread`.
class ScriptedAdmost final : public AdmostSdk {
public:
    explicit ScriptedAdmost(bridgetest::SdkThread& thread) : thread_(thread) {}
    bool success = true;
    std::string errorMessage;
    std::vector<AdmostStartConfig> starts;

    void Start(AdmostStartConfig config, InitializedHandler onInitialized) override {
        starts.push_back(std::move(config));
        // `success` and `errorMessage` are read when the answer runs and not when `Start` is
        // called, so a test sets them before the bridge can start.
        thread_.Answer([this, onInitialized] { onInitialized(success, errorMessage); });
    }

private:
    bridgetest::SdkThread& thread_;
};

// Consent that settles when the test says so. The answers are plain fields and can be set
// independently of the result passed to `Settle`.
class ScriptedConsent final : public IConsentState {
public:
    bool ready = false, yes = false, gdpr = false, ccpa = false;
    std::vector<ReadyCallback> waiting;
    void WhenReady(ReadyCallback callback) override {
        // When consent is already there the callback runs inside this call, so a bridge started
        // with `ready` set goes straight on to the SDK.
        if (ready) return callback(InitializationResult::Initialized);
        waiting.push_back(std::move(callback));
    }
    bool Ready() const override { return ready; }
    bool UserConsentYes() const override { return yes; }
    bool IsGDPRRequired() const override { return gdpr; }
    bool IsCCPARequired() const override { return ccpa; }
    // Only `Initialized` makes the service ready. After a failure the callbacks have been run, but
    // one registered later waits again.
    void Settle(InitializationResult result) {
        ready = result == InitializationResult::Initialized;
        // The list is emptied before the first callback runs, so each is called once, and one that
        // registers again lands in the new list without disturbing this loop.
        for (auto& w : std::exchange(waiting, {})) w(result);
    }
};

constexpr const char* kConfig = R"({"AutoInitialize": true, "AndroidAppId": "android-app"})";

// A fresh set of scripted parts for one run of the bridge. `thread` is declared before `admost`,
// which takes a reference to it in its initializer.
struct AdmostWorld {
    sdktest::SdkTestWorld sdk;
    bridgetest::SdkThread thread;
    ScriptedAdmost admost{thread};
    ScriptedConsent consent;
    std::vector<InitializationResult> results;
    // A null `config` writes no configuration at all, which is different from one with empty
    // values. Without `withConsent` the fixture links no consent service.
    explicit AdmostWorld(const char* config = kConfig, bool withConsent = true) {
        EngineMainThreadDispatcher::Inject();
        if (config) sdk.WriteConfig("AdmostConfig", config);
        BGAdmostBridge::UseSdk(&admost);
        if (withConsent) BridgeLinks::UseConsent(&consent);
        // Registered before any test calls `Inject`, so that a result reported during the hook
        // itself would be seen too.
        BGAdmostBridge::Instance().WhenReady([this](InitializationResult r) { results.push_back(r); });
    }
    // The bridge is reached through a static `Instance()` and so is not tied to this fixture; the
    // pointer to `admost` is withdrawn before that member is destroyed.
    ~AdmostWorld() { BGAdmostBridge::UseSdk(nullptr); }
    // The order matters: `Join` makes sure the SDK's answer has been given and posted on, and only
    // then does `Step` have something to deliver. Stepping first could miss it.
    void Answer() {
        thread.Join();
        sdk.Step();
    }
};

std::vector<std::string> Lines(const engine::PlatformLog::ScopedCapture& log) {
    return sdktest::Lines(log, BGAdmostBridge::kTag);
}

}  // namespace

// Each row gives the consent flags and the strings the SDK must receive for them. With consent
// given under GDPR but not CCPA, the second row expects "1", "1" and "0".
TEST(BGAdmostBridgeTest, WaitsForConsentThenStartsWithItsAnswers) {
    struct Case {
        bool yes, gdpr, ccpa;
        const char *consent, *subjectToGdpr, *subjectToCcpa;
    } cases[] = {
        {false, false, false, "0", "0", "0"},  // answered No
        {true, true, false, "1", "1", "0"},
        {true, false, true, "1", "0", "1"},
    };
    for (const auto& c : cases) {
        AdmostWorld w;
        w.consent.yes = c.yes;
        w.consent.gdpr = c.gdpr;
        w.consent.ccpa = c.ccpa;
        engine::PlatformLog::ScopedCapture log;
        BGAdmostBridge::Inject();
        EXPECT_TRUE(w.admost.starts.empty()) << "consent has not settled";

        w.consent.Settle(InitializationResult::FailedToInitialize);  // any result lets it go on
        // The start happens within `Settle`, with no step in between. ASSERT guards the access to
        // the first element below.
        ASSERT_EQ(w.admost.starts.size(), 1u);
        const AdmostStartConfig& start = w.admost.starts[0];
        EXPECT_EQ(start.appId, "android-app");
        EXPECT_EQ(start.userChild, "0");
        EXPECT_EQ(start.userConsent, c.consent);
        EXPECT_EQ(start.subjectToGdpr, c.subjectToGdpr);
        EXPECT_EQ(start.subjectToCcpa, c.subjectToCcpa);
        EXPECT_TRUE(start.isApiHttps);
        // The SDK may already have answered on its thread by now, yet nothing may be reported
        // until the main thread steps. The check is repeated after `Join`, when the answer has
        // certainly been given.
        EXPECT_TRUE(w.results.empty());
        w.thread.Join();
        EXPECT_TRUE(w.results.empty()) << "reported off the main thread";
        w.sdk.Step();
        EXPECT_THAT(w.results, ElementsAre(InitializationResult::Initialized));
        EXPECT_THAT(Lines(log), ElementsAre("Initializing...",
                                            "DataUsageConsentManager is required for BGAdmostBridge. Will continue "
                                            "after DataUsageConsentManager initialization",
                                            "OnInitialized", "Initialization complete with result: Initialized"));
    }
}

// No consent counts as a refusal: the SDK is still started, but with "0" for the user's consent.
TEST(BGAdmostBridgeTest, WithoutAConsentModuleItStartsAtOnceAndSaysSo) {
    AdmostWorld w(kConfig, false);
    engine::PlatformLog::ScopedCapture log;
    BGAdmostBridge::Inject();
    ASSERT_EQ(w.admost.starts.size(), 1u);
    EXPECT_EQ(w.admost.starts[0].userConsent, "0");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "starting without user consent"));
    w.Answer();
    EXPECT_THAT(w.results, ElementsAre(InitializationResult::Initialized));
}

// The first row has no `AutoInitialize` key and still expects "Initializing...", so a missing key
// counts as on. Its empty application ID ends the run before the SDK is asked, which is why no
// "OnInitialized" line is expected.
TEST(BGAdmostBridgeTest, FailuresAreReportedWithTheirLines) {
    struct Case {
        const char* config;
        bool sdkSucceeds;
        std::vector<std::string> lines;
    } cases[] = {
        {R"({"AndroidAppId": ""})", true,
         {"Initializing...", "Application ID is invalid!", "Initialization complete with result: FailedToInitialize"}},
        {kConfig, false,
         {"Initializing...", "OnInitialized: no fill", "Initialization complete with result: FailedToInitialize"}},
    };
    for (const auto& c : cases) {
        AdmostWorld w(c.config);
        // Consent is ready beforehand, so the line about waiting for it is not among the expected
        // ones.
        w.consent.ready = true;
        w.admost.success = c.sdkSucceeds;
        // Set for both rows, but it shows up only in the second, where the SDK answers with a
        // failure.
        w.admost.errorMessage = "no fill";
        engine::PlatformLog::ScopedCapture log;
        BGAdmostBridge::Inject();
        w.Answer();
        EXPECT_THAT(w.results, ElementsAre(InitializationResult::FailedToInitialize)) << c.config;
        EXPECT_EQ(Lines(log), c.lines) << c.config;
    }
}

// The hook logs the problem and reports no start. An explicit `Initialize` then goes through the
// normal start and fails within the call, so the result is there without a join or a step.
TEST(BGAdmostBridgeTest, AMissingConfigurationIsCorruptAtTheHookAndAgainWhenStartedAnyway) {
    AdmostWorld w(nullptr);
    engine::PlatformLog::ScopedCapture log;
    BGAdmostBridge::Inject();
    EXPECT_THAT(Lines(log), ElementsAre("Admost Config is corrupt!"));
    w.consent.ready = true;
    BGAdmostBridge::Instance().Initialize();
    EXPECT_THAT(w.results, ElementsAre(InitializationResult::FailedToInitialize));
    EXPECT_THAT(Lines(log), ElementsAre("Admost Config is corrupt!", "Initializing...", "Admost Config is corrupt!",
                                        "Initialization complete with result: FailedToInitialize"));
    EXPECT_TRUE(w.admost.starts.empty());
}

// Consent is ready and the configuration is valid, so the switch is all that keeps the hook from
// starting the SDK.
TEST(BGAdmostBridgeTest, WithAutoInitializeOffOnlyAnExplicitStartStartsIt) {
    AdmostWorld w(R"({"AutoInitialize": false, "AndroidAppId": "android-app"})");
    w.consent.ready = true;
    BGAdmostBridge::Inject();
    w.Answer();
    EXPECT_TRUE(w.admost.starts.empty());
    EXPECT_TRUE(w.results.empty());
    // The flag is static and would carry over into other tests, so it is put back at once. The "1"
    // expected below shows that it is read during `Initialize`, which runs through to the SDK's
    // start because consent is ready.
    BGAdmostBridge::IsChildApp = true;
    BGAdmostBridge::Instance().Initialize();
    BGAdmostBridge::IsChildApp = false;
    w.Answer();
    ASSERT_EQ(w.admost.starts.size(), 1u);
    EXPECT_EQ(w.admost.starts[0].userChild, "1");
    EXPECT_THAT(w.results, ElementsAre(InitializationResult::Initialized));
}
