/*
 * Drives the Firebase remote config service through its start-up steps against a scripted
 * Firebase, and checks the call order, the values that reach the asset and the result of each
 * failure. The fake logs each remote config step, then answers it on a separate thread, with a
 * fault if the test set one, or parks the answer while the step is held. Launch registers, binds
 * and starts the modules, and Pump alternates joining threads with world steps so that answers
 * reach the main thread. Tests script the fake before Launch and may release a held step
 * afterwards.
 */
#include "sdk/remoteconfig/FirebaseRemoteConfigService.h"

#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/bridges/BGFirebaseBridge.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/TimeoutManager.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/remoteconfig/NimbraTestAssets.h"

using namespace BrenmoorGames::NimbraModule;
using BrenmoorGames::Toolkin::DependencyStatus;
using BrenmoorGames::Toolkin::InitializationResult;
using BrenmoorGames::Toolkin::TaskOutcome;
using BrenmoorGames::VaultryModule::Value;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

/// Firebase's app and remote config, answering each call on a thread of its own; a step
/// named in `held` waits until the test releases it.
class ScriptedFirebaseRemote final : public BrenmoorGames::Toolkin::FirebaseAppSdk, public FirebaseRemoteConfigSdk {
public:
    DependencyStatus status = DependencyStatus::Available;
    std::map<std::string, TaskOutcome> faults;  // by step
    std::map<std::string, std::string> server;  // what a fetch brings
    std::string held;
    // Step adds to this when the call is made, before any answer, so held and faulted calls are
    // listed too.
    std::vector<std::string> calls;

    ~ScriptedFirebaseRemote() override { Join(); }

    void CheckAndFixDependenciesAsync(std::function<void(TaskOutcome, DependencyStatus)> onDone) override {
        // The dependency check goes around Step: it is not listed in calls and cannot be held or
        // faulted, and status alone decides its answer.
        Answer([this, onDone] { onDone({}, status); });
    }
    std::optional<BrenmoorGames::Toolkin::FirebaseAppInfo> DefaultInstance() const override {
        return BrenmoorGames::Toolkin::FirebaseAppInfo{"[DEFAULT]", "test"};
    }
    void SetConfigSettingsAsync(ConfigSettings settings, Completion onDone) override {
        // The logged text carries the numbers, as in "settings 1500 42", while faults and held are
        // matched against the plain step name "settings".
        Step("settings " + std::to_string(settings.fetchTimeoutInMilliseconds) + " " +
                 std::to_string(settings.minimumFetchIntervalInMilliseconds),
             "settings", [onDone](TaskOutcome o) { onDone(o); });
    }
    void SetDefaultsAsync(std::map<std::string, DefaultValue> defaults, Completion onDone) override {
        Step("defaults", "defaults", [this, defaults, onDone](TaskOutcome o) {
            // Stored when the answer runs, not when the call arrives, so holding this step leaves
            // the previous defaults in place.
            defaults_ = defaults;
            onDone(o);
        });
    }
    void FetchAsync(std::uint64_t cacheExpirationInMilliseconds, Completion onDone) override {
        Step("fetch " + std::to_string(cacheExpirationInMilliseconds), "fetch", [this, onDone](TaskOutcome o) {
                 // A faulted fetch leaves fetched_ untouched; otherwise the server's texts are
                 // copied at the moment the answer runs.
                 if (!o.faulted) fetched_ = server;
                 onDone(o);
             });
    }
    void ActivateAsync(std::function<void(TaskOutcome, bool)> onDone) override {
        Step("activate", "activate", [this, onDone](TaskOutcome o) {
            // Fetched texts become visible to GetValue only here, and this happens for a faulted
            // activation as well.
            active_ = fetched_;
            onDone(o, true);
        });
    }
    ConfigValue GetValue(const std::string& key) const override {
        // Only activated texts are looked up. The defaults passed to SetDefaultsAsync play no
        // part, so any other key gives empty text marked as a static value.
        if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
        return {"", ValueSource::StaticValue};
    }

    void Release() {
        // The parked answer is taken out and held is cleared before the answer starts, so later
        // calls of that step are answered at once. With nothing parked, only held is cleared.
        auto answer = std::exchange(pending_, {});
        held.clear();
        if (answer) Answer(std::move(answer));
    }
    void Join() {
        // Once this returns, each started answer has come back from its callback. The list is
        // emptied because a thread can be joined only once.
        for (auto& t : threads_) t.join();
        threads_.clear();
    }
    const std::map<std::string, DefaultValue>& defaults() const { return defaults_; }

private:
    // Shared path of settings, defaults, fetch and activate. The outcome is picked when the call
    // is made, so changing faults while a step is held does not alter the parked answer.
    void Step(std::string call, const std::string& step, std::function<void(TaskOutcome)> answer) {
        calls.push_back(std::move(call));
        auto fault = faults.find(step);
        const TaskOutcome outcome = fault == faults.end() ? TaskOutcome::Completed() : fault->second;
        auto run = [answer, outcome] { answer(outcome); };
        // There is room for one parked answer; another call of the held step would replace it.
        if (step == held) pending_ = run;
        else Answer(run);
    }
    void Answer(std::function<void()> answer) { threads_.emplace_back(std::move(answer)); }

    std::vector<std::thread> threads_;
    std::function<void()> pending_;
    std::map<std::string, DefaultValue> defaults_;
    std::map<std::string, std::string> fetched_, active_;
};

constexpr const char* kFirebaseNimbraConfig = R"({"Enabled": true, "settingProviderMap": {
    "Count": "FirebaseRemoteConfigService", "Big": "FirebaseRemoteConfigService",
    "Placement": "FirebaseRemoteConfigService", "Name": "FirebaseRemoteConfigService"}})";

class FirebaseRemoteConfigServiceTest : public ::testing::Test {
protected:
    FirebaseRemoteConfigServiceTest() {
        sdk.WriteConfig("NimbraConfig", kFirebaseNimbraConfig);
        // Both numbers come back in the logged calls: 1500 in "settings 1500 42" and 60000 in
        // "fetch 60000".
        sdk.WriteConfig("FirebaseRemoteConfigServiceConfig", R"({"fetchTimeout": 1500, "fetchCacheDuration": 60000})");
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        BrenmoorGames::Toolkin::BGFirebaseBridge::UseSdk(&firebase, nullptr);
        FirebaseRemoteConfigService::UseSdk(&firebase);
    }
    ~FirebaseRemoteConfigServiceTest() override {
        // Answers still under way are finished before the SDK pointers are cleared, and the
        // pointers are cleared before the fake is destroyed.
        firebase.Join();
        BrenmoorGames::Toolkin::BGFirebaseBridge::UseSdk(nullptr, nullptr);
        FirebaseRemoteConfigService::UseSdk(nullptr);
    }

    /// Starts as the app does: the service registers, Nimbra binds the asset and starts the
    /// providers, and the bridge starts after the first scene.
    void Launch() {
        FirebaseRemoteConfigService::Inject();
        Nimbra::RegisterConfig(&asset);
        Nimbra::Instance().Initialize();
        Nimbra::Instance().WhenReady([this](InitializationResult r) { nimbraResult = r; });
        Service().WhenReady([this](InitializationResult r) {
            serviceResult = r;
            // The time is kept so that a test can check when a time-out struck, not just that it
            // did.
            serviceResultAt = sdk.world().clock.unscaledTime();
        });
        BrenmoorGames::Toolkin::BGFirebaseBridge::Inject();
        // Start-up is a chain in which one answer leads to the next call, so a single round of
        // join and step would not carry it to the end.
        Pump(10);
    }
    /// Frames in which every SDK answer given so far reaches the main thread.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Joining first makes the frame deterministic; otherwise the step could pass before
            // the thread had answered.
            firebase.Join();
            sdk.Step();
        }
    }
    static FirebaseRemoteConfigService& Service() { return FirebaseRemoteConfigService::Instance(); }
    std::vector<std::string> Lines() const { return sdktest::Lines(capture, FirebaseRemoteConfigService::kTag); }

    sdktest::SdkTestWorld sdk;
    engine::PlatformLog::ScopedCapture capture;
    ScriptedFirebaseRemote firebase;
    nimbratest::TunedConfig asset;
    std::optional<InitializationResult> nimbraResult, serviceResult;
    // Negative until the service has reported, which no clock reading would be.
    double serviceResultAt = -1;
};

TEST_F(FirebaseRemoteConfigServiceTest, SettingsDefaultsFetchAndActivationRunInOrderAndTheSyncTakesTheRemoteValues) {
    // Big is 2 to the 40th and needs all 64 bits; Count and Placement are small enough for 32.
    firebase.server = {{"Count", "42"}, {"Big", "1099511627776"}, {"Placement", "2"}, {"Name", "remote"}};
    Launch();

    EXPECT_EQ(serviceResult, InitializationResult::Initialized);
    EXPECT_EQ(nimbraResult, InitializationResult::Initialized);
    // The exact list also rules out repeated or extra calls, not only a wrong order.
    EXPECT_THAT(firebase.calls, ElementsAre("settings 1500 42", "defaults", "fetch 60000", "activate"));
    // Count is a 32-bit field, yet its default is handed to Firebase as a 64-bit integer.
    EXPECT_EQ(firebase.defaults().at("Count"), DefaultValue(std::int64_t{5}));
    EXPECT_EQ(firebase.defaults().at("Name"), DefaultValue(std::string("asset")));
    EXPECT_EQ(asset.count, 42);
    EXPECT_EQ(asset.big, std::int64_t{1} << 40);
    EXPECT_EQ(asset.placement, nimbratest::Placement::Centered) << "an enumeration answered with a 64-bit integer";
    EXPECT_EQ(asset.name, "remote");
    EXPECT_THAT(Lines(), ElementsAre("Initializing...", "Set config settings", "Set defaults", "Fetch configurations",
                                     "Activate configurations", "Initialization complete...",
                                     ::testing::StartsWith("Status: Initialized.")));
}

TEST_F(FirebaseRemoteConfigServiceTest, AValueBeyondA32BitFieldKeepsThePreviousCacheValueAndSaysWhy) {
    // Count gets 2 to the 32nd, which no 32-bit integer can hold, while Name in the same sync is
    // fine.
    firebase.server = {{"Count", "4294967296"}, {"Name", "remote"}};
    Launch();

    EXPECT_EQ(asset.count, 5);
    EXPECT_EQ(asset.name, "remote") << "one bad field does not stop the others";
    EXPECT_EQ(*Nimbra::Cache().Find("Count"), Value(5));
    const auto nimbra = sdktest::Lines(capture, "Nimbra");
    EXPECT_THAT(nimbra, Contains("[!] Couldn't update cache"));
    EXPECT_THAT(nimbra, Contains("out_of_range: Count: 4294967296 does not fit a 32-bit field"));
}

TEST_F(FirebaseRemoteConfigServiceTest, AFetchSlowerThanTheSharedTimeOutFailsAtTheTimeOutAndItsAnswerIsNeverActivated) {
    firebase.server = {{"Count", "42"}};
    firebase.held = "fetch";
    Launch();
    EXPECT_FALSE(serviceResult);
    // 9.5 seconds plus the few frames of Launch stay below 10. The next second crosses the limit,
    // and the recorded time shows the report came at about 10.0, not at the end of the advance.
    sdk.Advance(9.5);
    EXPECT_FALSE(serviceResult) << "still inside the shared 10 seconds";
    sdk.Advance(1.0);

    EXPECT_EQ(serviceResult, InitializationResult::FailedToInitialize);
    EXPECT_NEAR(serviceResultAt, 10.0, 0.1);
    EXPECT_EQ(nimbraResult, InitializationResult::Initialized) << "a provider's time-out is not Nimbra's failure";
    EXPECT_EQ(asset.count, 5) << "synced from the defaults";
    EXPECT_THAT(Lines(), Contains("Timeout"));

    // The fetch answer now arrives after the failure. It must not lead to an activation, so 42
    // stays out of reach and the failed result stands.
    firebase.Release();
    Pump(10);
    EXPECT_THAT(firebase.calls, Not(Contains("activate")));
    EXPECT_TRUE(Service().abortActivation());
    EXPECT_EQ(Service().GetValue(RemoteFieldType::Int32, "Count"), Value(5)) << "answers stay the defaults";
    EXPECT_EQ(Service().InitializationResult(), InitializationResult::FailedToInitialize);
}

TEST_F(FirebaseRemoteConfigServiceTest, ABridgeFailureOrAFailedStepFailsTheServiceAndSkipsTheActivation) {
    // Each row scripts one failure and the calls expected with it. A bridge failure allows no
    // remote config call at all. A failed settings step still lets defaults and fetch be called,
    // and the failure shows in the result and in the missing activate. Only the last row, where
    // activation itself fails, lists that call.
    struct Case {
        DependencyStatus status;
        std::string step;
        std::vector<std::string> calls;
        std::string error;
    } cases[] = {
        {DependencyStatus::UnavailableMissing, "", {}, "Firebase is failed to initialize"},
        {DependencyStatus::Available, "settings", {"settings 1500 42", "defaults", "fetch 60000"},
         "Error occured while SetConfigSettings"},
        {DependencyStatus::Available, "fetch", {"settings 1500 42", "defaults", "fetch 60000"},
         "Error occured while Fetch"},
        {DependencyStatus::Available, "activate", {"settings 1500 42", "defaults", "fetch 60000", "activate"},
         "Error occured while ActivateFirebase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        firebase.status = c.status;
        firebase.faults = {};
        if (!c.step.empty()) firebase.faults[c.step] = TaskOutcome::Faulted("boom");
        firebase.server = {{"Count", "42"}};
        firebase.calls.clear();
        serviceResult.reset();
        Launch();
        EXPECT_EQ(serviceResult, InitializationResult::FailedToInitialize);
        EXPECT_EQ(firebase.calls, c.calls);
        EXPECT_THAT(Lines(), Contains(c.error));
        // In the activate row the fake has already made 42 active, so the 5 shows that values of a
        // failed service do not reach the asset.
        EXPECT_EQ(asset.count, 5);
        // Each row needs a start of its own. Threads are joined before the singletons are reset,
        // and then the configs, the dispatcher and the asset are put back as the constructor left
        // them.
        firebase.Join();
        testsupport::SdkSingletons::Reset();
        sdk.WriteConfig("NimbraConfig", kFirebaseNimbraConfig);
        sdk.WriteConfig("FirebaseRemoteConfigServiceConfig", R"({"fetchTimeout": 1500, "fetchCacheDuration": 60000})");
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        asset = {};
    }
}

TEST_F(FirebaseRemoteConfigServiceTest, BeforeTheDefaultsAreSetAnswersComeFromNimbrasDefaults) {
    // With this step held, the service has to answer from Nimbra's own values: "asset" for Name,
    // and for an unknown key a null value with a log line instead of an exception.
    firebase.held = "defaults";
    Launch();
    EXPECT_FALSE(Service().firebaseDefaultConfigReady());
    EXPECT_EQ(Service().GetValue(RemoteFieldType::String, "Name"), Value("asset"));
    EXPECT_EQ(Service().GetValue(RemoteFieldType::Int32, "Missing"), Value());
    EXPECT_THAT(Lines(), Contains("Missing isn't in defaultValues dictionary. Returning\"default\"..."));
    firebase.Release();
    Pump(10);
    EXPECT_TRUE(Service().firebaseDefaultConfigReady());
}

TEST_F(FirebaseRemoteConfigServiceTest, AContextThatExpiredBeforeListeningFailsTheServiceBeforeAnyFirebaseCall) {
    // The context lasts 0.1 seconds and the clock then moves 0.2, so it has already run out when
    // the service is initialized.
    BrenmoorGames::Toolkin::TimeoutManager::Instance()->CreateContext(
        BrenmoorGames::Toolkin::TimeoutManager::InitializationContext, 0.1f);
    sdk.Advance(0.2);
    // Starts non-empty so that the final check can tell an empty call list from a callback that
    // never ran.
    std::vector<std::string> callsAtResult{"none"};
    Service().WhenReady([&](InitializationResult r) {
        serviceResult = r;
        // Copied inside the callback, so the check covers exactly the calls made before the
        // failure was reported.
        callsAtResult = firebase.calls;
    });
    Service().Initialize();
    EXPECT_EQ(serviceResult, InitializationResult::FailedToInitialize);
    EXPECT_TRUE(callsAtResult.empty());
}

TEST_F(FirebaseRemoteConfigServiceTest, ActivatedTextsConvertByTheFieldTypeOrFailTheConversion) {
    firebase.server = {{"T", "t"}, {"On", "ON"}, {"No", "off"}, {"Word", "maybe"}, {"Int", "-12"},
                       {"Wide", "9000000000"}, {"Real", "2.5"}, {"Text", "[1,2]"}};
    Launch();
    ASSERT_EQ(serviceResult, InitializationResult::Initialized);
    using T = RemoteFieldType;
    // A missing expected value means the conversion must throw. Wide is 9000000000, above the
    // 32-bit maximum of 2147483647, so it throws as Int32 and reads whole as Int64. An enumeration
    // comes back as a 64-bit -12, JSON text is passed on unparsed, and Absent, which was never
    // activated, gives empty text.
    const std::tuple<T, const char*, std::optional<Value>> cases[] = {
        {T::Boolean, "T", Value(true)},     {T::Boolean, "On", Value(true)},
        {T::Boolean, "No", Value(false)},   {T::Boolean, "Word", std::nullopt},
        {T::Int32, "Int", Value(-12)},      {T::Int32, "Wide", std::nullopt},
        {T::Int64, "Wide", Value(std::int64_t{9000000000})}, {T::Enumeration, "Int", Value(std::int64_t{-12})},
        {T::Single, "Real", Value(2.5f)},   {T::Double, "Real", Value(2.5)},
        {T::Double, "Word", std::nullopt},  {T::Other, "Text", Value("[1,2]")},
        {T::String, "Absent", Value("")},
    };
    for (const auto& [type, key, expected] : cases) {
        if (expected) EXPECT_EQ(Service().GetValue(type, key), *expected) << key;
        else EXPECT_ANY_THROW(Service().GetValue(type, key)) << key;
    }
}

}  // namespace
