/*
 * Checks how `BGFirebaseBridge` turns Firebase's dependency check into a result, and when it hands
 * the Adjust ID to crash reporting. The two paths are independent: the check is answered on
 * another thread and reported at the next step, while the ID waits for Adjust to initialize.
 * `FirebaseWorld` links the scripted services for each case.
 */
#include "sdk/core/bridges/BGFirebaseBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "SdkThread.h"

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

// One object plays both the app and the crash reporting side, so the IDs handed over and the
// dependency answer can be scripted and read in one place.
class ScriptedFirebase final : public FirebaseAppSdk, public CrashReportingSdk {
public:
    explicit ScriptedFirebase(bridgetest::SdkThread& thread) : thread_(thread) {}
    TaskOutcome outcome;
    DependencyStatus status = DependencyStatus::Available;
    std::vector<std::string> userIds;

    void CheckAndFixDependenciesAsync(std::function<void(TaskOutcome, DependencyStatus)> onDone) override {
        thread_.Answer([this, onDone] { onDone(outcome, status); });
    }
    // There is an app only while the dependencies are available, whatever `outcome` says. A
    // faulted check can therefore still find one here.
    std::optional<FirebaseAppInfo> DefaultInstance() const override {
        if (status != DependencyStatus::Available) return std::nullopt;
        return FirebaseAppInfo{"[DEFAULT]", "wrapling-dev"};
    }
    void SetUserId(std::string id) override { userIds.push_back(std::move(id)); }

private:
    bridgetest::SdkThread& thread_;
};

// Links both scripted services before the test calls `Inject`. A test that wants no Adjust service
// removes that link again afterwards.
struct FirebaseWorld {
    sdktest::SdkTestWorld sdk;
    bridgetest::SdkThread thread;
    ScriptedFirebase firebase{thread};
    bridgetest::ScriptedAdjust adjust;
    FirebaseWorld() {
        EngineMainThreadDispatcher::Inject();
        BGFirebaseBridge::UseSdk(&firebase, &firebase);
        BridgeLinks::UseAdjust(&adjust);
    }
    // Takes back both pointers while `firebase` still exists, as the bridge is reached through a
    // static `Instance()`.
    ~FirebaseWorld() { BGFirebaseBridge::UseSdk(nullptr, nullptr); }
};

}  // namespace

// The third row pairs a fault with `Available`: the fault must win, giving a failure and two error
// lines, even though the status alone would have meant success.
TEST(BGFirebaseBridgeTest, TheDependencyAnswerIsReportedOnTheMainThreadWithItsLine) {
    struct Case {
        TaskOutcome outcome;
        DependencyStatus status;
        InitializationResult expected;
        std::vector<std::string> errors;
    } cases[] = {
        {{}, DependencyStatus::Available, InitializationResult::Initialized, {}},
        {{}, DependencyStatus::UnavailableMissing, InitializationResult::FailedToInitialize,
         {"Firebase app init result: UnavailableMissing"}},
        {TaskOutcome::Faulted("play services crashed"), DependencyStatus::Available,
         InitializationResult::FailedToInitialize, {"Exception: play services crashed", "Couldn't initialized."}},
    };
    for (const auto& c : cases) {
        FirebaseWorld w;
        w.firebase.outcome = c.outcome;
        w.firebase.status = c.status;
        engine::PlatformLog::ScopedCapture log;
        std::vector<InitializationResult> results;
        auto& bridge = BGFirebaseBridge::Instance();
        bridge.WhenReady([&](InitializationResult r) { results.push_back(r); });

        BGFirebaseBridge::Inject();
        w.thread.Join();
        // Shows that the answer really came from another thread, without which the empty results
        // below would prove little. `lastId` is written on that thread, so it is read after the
        // join.
        EXPECT_NE(w.thread.lastId, std::this_thread::get_id());
        EXPECT_TRUE(results.empty()) << "reported off the main thread";
        w.sdk.Step();

        EXPECT_THAT(results, ElementsAre(c.expected)) << ToString(c.status);
        // Only the first line of each error is compared, so further lines in an entry do not
        // matter. Text without a line break is kept whole, since `find` then gives `npos`.
        std::vector<std::string> errors;
        for (const auto& e : log.entries())
            if (e.severity == engine::LogSeverity::Error) errors.push_back(e.text.substr(0, e.text.find('\n')));
        EXPECT_EQ(errors, c.errors);
        // For the faulted row the scripted SDK would offer an app, so this also checks that the
        // bridge does not keep one after a failure.
        EXPECT_EQ(bridge.FirebaseApp.has_value(), c.expected == InitializationResult::Initialized);
        EXPECT_EQ(log.Contains(engine::LogSeverity::Info, "Firebase app initialization completed."),
                  c.expected == InitializationResult::Initialized);
    }
}

// The bridge itself fails here, which shows that the handover depends on Adjust alone.
TEST(BGFirebaseBridgeTest, CrashReportingGetsTheAdjustIdOnlyOnceAdjustHasInitializedWithOne) {
    FirebaseWorld w;
    w.firebase.status = DependencyStatus::UnavailableOther;  // handed over whatever the bridge's result
    BGFirebaseBridge::Inject();
    w.thread.Join();
    w.sdk.Step();
    EXPECT_TRUE(w.firebase.userIds.empty()) << "Adjust has not initialized yet";

    // The ID is set after the hook has run, so the bridge has to read it when Adjust initializes
    // and not when it registers.
    w.adjust.id = "adid-42";
    w.adjust.Initialize();
    EXPECT_THAT(w.firebase.userIds, ElementsAre("adid-42"));
}

// The first round has an Adjust service whose `id` stays empty, the second has none linked.
// Neither may reach `SetUserId`.
TEST(BGFirebaseBridgeTest, AnEmptyAdjustIdOrNoAdjustServiceHandsNothingOver) {
    for (bool withAdjust : {true, false}) {
        FirebaseWorld w;
        // The fixture has already linked Adjust, so the link is removed before `Inject` looks for
        // it.
        if (!withAdjust) BridgeLinks::UseAdjust(nullptr);
        BGFirebaseBridge::Inject();
        w.thread.Join();
        w.sdk.Step();
        w.adjust.Initialize();  // with an empty id
        EXPECT_TRUE(w.firebase.userIds.empty()) << withAdjust;
    }
}
