/*
 * Runs the Firebase analytics service against a recording double and checks its start, its event
 * sending and its parameter conversion. The start depends on the state of the Firebase bridge: a
 * test sets it before Start for an immediate outcome, or afterwards to watch the service wait,
 * fail or time out. Sending does not depend on that outcome; an event is put off only when the
 * send itself throws.
 */
#include "sdk/analytics/FirebaseAnalyticsService.h"

#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/analytics/AdjustAnalyticsService.h"
#include "sdk/analytics/AnalyticsTestWorld.h"
#include "sdk/core/bridges/BGFirebaseBridge.h"
#include "sdk/core/runtime/TimeoutManager.h"

using namespace BrenmoorGames::TallioModule;
using BrenmoorGames::Toolkin::BGFirebaseBridge;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using P = AnalyticsParameter;
namespace Names = FirebaseAnalyticsNames;

class FirebaseAnalyticsServiceTest : public analyticstest::AnalyticsTest {
protected:
    FirebaseAnalyticsService& Service() { return FirebaseAnalyticsService::Instance(); }
    // Stores the outcome in a member and does not return it, because the bridge or the timeout may
    // settle it long after this call.
    void Start() {
        FirebaseAnalyticsService::Inject();
        Service().Initialize();
        Service().WhenReady([this](InitializationResult r) { result = r; });
    }
    std::optional<InitializationResult> result;
};

TEST_F(FirebaseAnalyticsServiceTest, AReadyBridgeEnablesCollectionAndTheAdPersonalizationProperty) {
    // The bridge is ready before the start, so the service finishes without waiting.
    BGFirebaseBridge::Instance().SetState(InitializationResult::Initialized);
    Start();
    EXPECT_EQ(result, InitializationResult::Initialized);
    EXPECT_TRUE(firebase.collectionEnabled);
    EXPECT_THAT(firebase.userProperties,
                ElementsAre(std::pair{std::string(Names::kUserPropertyAllowAdPersonalizationSignals), std::string("true")}));
    EXPECT_THAT(Lines(FirebaseAnalyticsService::kTag), Contains("Firebase ready: True"));
}

TEST_F(FirebaseAnalyticsServiceTest, TheAdjustIdBecomesTheUserIdOnlyOnceAdjustHasStarted) {
    BGFirebaseBridge::Instance().SetState(InitializationResult::Initialized);
    AdjustAnalyticsService::Inject();
    // Firebase starts first while Adjust is merely injected, so the user id has to follow later,
    // when Adjust initializes.
    Start();
    EXPECT_THAT(firebase.userIds, IsEmpty()) << "Adjust has not started";
    AdjustAnalyticsService::Instance().Initialize();
    EXPECT_THAT(firebase.userIds, ElementsAre("adjust-device-1"));
    EXPECT_THAT(Lines(FirebaseAnalyticsService::kTag), Contains("Firebase user id set to: adjust-device-1"));
}

TEST_F(FirebaseAnalyticsServiceTest, WaitsForTheBridgeWithinTheSharedTimeout) {
    Start();
    EXPECT_FALSE(result);
    EXPECT_THAT(Lines(FirebaseAnalyticsService::kTag), Contains("Firebase not ready, waiting..."));
    // One past the shared timeout, with the bridge never reporting; the wait must end in failure
    // and leave collection off.
    sdk.Advance(BrenmoorGames::Toolkin::TimeoutManager::DefaultTimeout + 1);
    EXPECT_EQ(result, InitializationResult::FailedToInitialize);
    EXPECT_THAT(Lines(FirebaseAnalyticsService::kTag), Contains("Initialization timeout!"));
    EXPECT_FALSE(firebase.collectionEnabled);
}

TEST_F(FirebaseAnalyticsServiceTest, AFailedBridgeFailsTheServiceYetSendsStillGoOut) {
    Start();
    // The service is already waiting at this point, so the failure of the bridge ends the wait at
    // once, without the timeout.
    BGFirebaseBridge::Instance().SetState(InitializationResult::FailedToInitialize);
    EXPECT_EQ(result, InitializationResult::FailedToInitialize);
    // Unlike the Adjust service, this one does not hold events back after a failed start.
    Service().SendCustom("LevelEvent");
    ASSERT_EQ(firebase.events.size(), 1u);
}

TEST_F(FirebaseAnalyticsServiceTest, MissingSdkFailsTheStartWithTheExceptionLine) {
    // The bridge is ready here, so the missing SDK is the only thing left to make the start fail.
    FirebaseAnalyticsService::UseSdk(nullptr);
    BGFirebaseBridge::Instance().SetState(InitializationResult::Initialized);
    Start();
    EXPECT_EQ(result, InitializationResult::FailedToInitialize);
    bool logged = false;
    // Looks for the text inside each captured entry, whatever its tag, because the message has
    // more text around it.
    for (const auto& entry : capture.entries())
        logged |= entry.text.find("Error occurred while initializing firebase") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(FirebaseAnalyticsServiceTest, CustomEventsGoOutUnderTheCatalogueTokenWithTypedParameters) {
    Start();
    Service().SendCustom("LevelEvent", {{"LevelID", std::string("7")}, {"LevelState", std::string("Start")}});
    // Not in the catalogue, so it keeps its own name. The values are widened: the float 0.5
    // arrives as a double and the 32-bit 3 as a 64-bit integer, while 1 << 40 does not fit 32 bits
    // and shows that nothing is cut off.
    Service().SendCustom("unlisted_event", {{"ratio", 0.5f}, {"count", std::int32_t{3}}, {"big", std::int64_t{1} << 40}});
    ASSERT_EQ(firebase.events.size(), 2u);
    EXPECT_EQ(firebase.events[0].name, "level_event");
    EXPECT_THAT(firebase.events[0].parameters, ElementsAre(P{"LevelID", std::string("7")}, P{"LevelState", std::string("Start")}));
    EXPECT_EQ(firebase.events[1].name, "unlisted_event");
    EXPECT_THAT(firebase.events[1].parameters,
                ElementsAre(P{"ratio", 0.5}, P{"count", std::int64_t{3}}, P{"big", std::int64_t{1} << 40}))
        << "in the order given";
}

TEST_F(FirebaseAnalyticsServiceTest, ParameterConversionFollowsTheValueType) {
    Start();
    // Five values go in and three come out: the bool and the empty value are dropped with a log
    // line each.
    const AnalyticsParameters parameters{
        {"flag", true},
        {"none", std::monostate{}},
        {"u32", std::uint32_t{0xFFFFFFFF}},
        {"u64", std::uint64_t{0xFFFFFFFFFFFFFFFF}},
        {"d", 2.25},
    };
    const auto converted = Service().Convert(parameters);
    // Unsigned values keep their bits but are read as signed of the same width, so the largest
    // 32-bit and 64-bit values both become -1.
    EXPECT_THAT(converted.parameters,
                ElementsAre(P{"u32", std::int64_t{-1}}, P{"u64", std::int64_t{-1}}, P{"d", 2.25}));
    // The text for the log is built from the values before the cast, so it still shows the
    // unsigned numbers; dropped parameters are missing here too.
    EXPECT_EQ(converted.text, "[u32, 4294967295]\n[u64, 18446744073709551615]\n[d, 2.25]\n");
    const auto lines = Lines(FirebaseAnalyticsService::kTag);
    EXPECT_THAT(lines, Contains("Parameter flag isn't int, float, long, double or string. Thus it won't be sent"));
    EXPECT_THAT(lines, Contains("Parameter none isn't int, float, long, double or string. Thus it won't be sent"));
    EXPECT_THAT(lines, Contains("Parameter u32 is uint. Casted to int"));
    EXPECT_THAT(lines, Contains("Parameter u64 is ulong. Casted to long"));
}

TEST_F(FirebaseAnalyticsServiceTest, AnEmptyNameSendsNothing) {
    Start();
    Service().SendCustom("");
    EXPECT_THAT(firebase.events, IsEmpty());
    EXPECT_THAT(Lines(FirebaseAnalyticsService::kTag), Contains("EventName is invalid: Empty"));
}

TEST_F(FirebaseAnalyticsServiceTest, ASendThatThrowsWaitsForASuccessfulStart) {
    // Without an SDK the send below throws. The bridge has no outcome yet, so the service is still
    // waiting and can start successfully later.
    FirebaseAnalyticsService::UseSdk(nullptr);
    Start();
    Service().SendCustom("LevelEvent");
    EXPECT_THAT(Lines(FirebaseAnalyticsService::kTag),
                Contains("SendCustom (LevelEvent) produced an exception, sending WhenInitialized"));
    // The SDK must be back before the bridge turns ready, because the start and the deferred send
    // both use it at that moment.
    FirebaseAnalyticsService::UseSdk(&firebase);
    BGFirebaseBridge::Instance().SetState(InitializationResult::Initialized);
    ASSERT_EQ(firebase.events.size(), 1u) << "the deferred send ran after the start";
    EXPECT_EQ(firebase.events[0].name, "level_event");
}

TEST_F(FirebaseAnalyticsServiceTest, AdImpressionsUseFirebasesPredefinedNames) {
    Start();
    // Six fixed parameters and two extras go in. The extra currency equals the fixed one in name
    // and value and is left out, and placement is added at the end, which makes seven.
    Service().SendAdImpression(0.015, "AppLovin Exchange", "unit-1", "INTER", "AppLovin", "USD",
                               {{"placement", std::string("menu")}, {Names::kParameterCurrency.data(), std::string("USD")}});
    ASSERT_EQ(firebase.events.size(), 1u);
    EXPECT_EQ(firebase.events[0].name, Names::kEventAdImpression);
    EXPECT_THAT(firebase.events[0].parameters,
                ElementsAre(P{"ad_platform", std::string("AppLovin")}, P{"ad_source", std::string("AppLovin Exchange")},
                            P{"ad_unit_name", std::string("unit-1")}, P{"ad_format", std::string("INTER")},
                            P{"value", 0.015}, P{"currency", std::string("USD")}, P{"placement", std::string("menu")}))
        << "an extra parameter equal to a fixed one is sent once";
    EXPECT_THAT(Lines(FirebaseAnalyticsService::kTag), Contains("SendAdImpression (ad_impression"));
}

}  // namespace
