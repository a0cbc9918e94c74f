/*
 * Runs the Adjust analytics service against scripted SDK, messaging and Admost doubles, and reads
 * back what those doubles recorded. Start injects and initializes the service, after which a test
 * sends events or raises SDK callbacks. Whatever shapes the start, such as a written
 * configuration, a replaced SDK, a reachability override or a launch URL, has to be in place
 * before Start is called. Callbacks raised on SDK threads show their effect only after those
 * threads are joined and the main thread steps, which is what Flush does; pause, connection and
 * bridge changes take effect directly.
 */
#include "sdk/analytics/AdjustAnalyticsService.h"

#include <cmath>
#include <limits>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/analytics/AnalyticsTestWorld.h"
#include "sdk/analytics/NullAttribution.h"
#include "sdk/core/bridges/BGAdmostBridge.h"
#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/runtime/PauseStateManager.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/remoteconfig/Nimbra.h"

using namespace BrenmoorGames::TallioModule;
using BrenmoorGames::Toolkin::InitializationResult;
using BrenmoorGames::Toolkin::NetworkReachability;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class AdjustAnalyticsServiceTest : public analyticstest::AnalyticsTest {
protected:
    AdjustAnalyticsService& Service() { return AdjustAnalyticsService::Instance(); }
    // Returns the outcome the service has reported by the end of the call; the optional stays
    // empty if it has not settled by then.
    std::optional<InitializationResult> Start() {
        AdjustAnalyticsService::Inject();
        std::optional<InitializationResult> result;
        // WhenReady is asked only after Initialize, so a start that finishes at once must still
        // report to a listener that comes late.
        Service().Initialize();
        Service().WhenReady([&result](InitializationResult r) { result = r; });
        return result;
    }
    std::vector<std::string> Tokens() const {
        std::vector<std::string> tokens;
        for (const auto& e : adjust.events) tokens.push_back(e.token);
        return tokens;
    }
};

TEST_F(AdjustAnalyticsServiceTest, StartsTheSdkFromItsConfiguration) {
    // Replaces the fixture's default configuration. The numbers are mapped on the way to the SDK:
    // environment 0 becomes Sandbox, log level 2 becomes Debug and URL strategy 1 becomes
    // "dataresidencyeu".
    sdk.WriteConfig("AdjustAnalyticsServiceConfig", R"({"androidAppToken": "apptoken1234", "Environment": 0,
        "AdjustLogLevel": 2, "urlStrategy": 1, "secretId": 3, "info4": 9, "startDelay": 1.5, "skAdNetworkHandling": false})");
    EXPECT_EQ(Start(), InitializationResult::Initialized);
    ASSERT_EQ(adjust.starts.size(), 1u);
    const AdjustConfig& config = adjust.starts[0];
    EXPECT_EQ(config.appToken, "apptoken1234");
    EXPECT_EQ(config.environment, AdjustEnvironment::Sandbox);
    EXPECT_EQ(config.logLevel, AdjustLogLevel::Debug);
    EXPECT_EQ(config.urlStrategy, "dataresidencyeu");
    EXPECT_EQ(config.appSecret.secretId, 3);
    EXPECT_EQ(config.appSecret.info4, 9);
    EXPECT_EQ(config.delayStartSeconds, 1.5);
    // The flag is inverted on its way: handling set to false in the configuration turns into
    // deactivate set to true for the SDK.
    EXPECT_TRUE(config.deactivateSkAdNetworkHandling);
    EXPECT_THAT(Lines(AdjustAnalyticsService::kTag), Contains("AppToken: apptoken1234; UserID: adjust-device-1"));
}

TEST_F(AdjustAnalyticsServiceTest, WithoutAnAppTokenItFailsAndNeverSends) {
    sdk.WriteConfig("AdjustAnalyticsServiceConfig", R"({"androidAppToken": ""})");
    EXPECT_EQ(Start(), InitializationResult::FailedToInitialize);
    // After a failed start the call is parked for a successful one, which does not come in this
    // test, so the event list stays empty.
    Service().SendCustom("LevelEvent");
    EXPECT_TRUE(adjust.starts.empty());
    EXPECT_TRUE(adjust.events.empty());
    const auto lines = Lines(AdjustAnalyticsService::kTag);
    EXPECT_THAT(lines, Contains("App Token is invalid."));
    EXPECT_THAT(lines, Contains("SendCustom will be invoked after successful initialization"));
}

TEST_F(AdjustAnalyticsServiceTest, WithoutTheSdkItFailsWithAClearLine) {
    // Takes away the doubles the fixture installed. This must precede Start, which is where their
    // absence is noticed.
    AdjustAnalyticsService::UseSdk(nullptr, nullptr, nullptr);
    EXPECT_EQ(Start(), InitializationResult::FailedToInitialize);
    // Sending with no SDK behind the service must be harmless; the test only needs the call to
    // return.
    Service().SendAdRevenue(0.5, "net", "unit", "place", "AppLovin", "USD");
    EXPECT_THAT(Lines(AdjustAnalyticsService::kTag),
                Contains("The Adjust SDK is not part of the app; Adjust stays off in this run."));
}

TEST_F(AdjustAnalyticsServiceTest, CallsBeforeInitializationRunOnceItSucceeds) {
    // Injected but not initialized, so that both sends below have to wait.
    AdjustAnalyticsService::Inject();
    Service().SendCustom("LevelEvent", {{"LevelID", std::string("7")}, {"Count", 3}});
    Service().SendECPMEvent("ecpmGreaterThan100", 1.25, "USD");
    EXPECT_TRUE(adjust.events.empty());
    Service().Initialize();
    // Initialize runs the waiting calls before it returns, in the order they were made, so no
    // Flush is needed here.
    ASSERT_EQ(adjust.events.size(), 2u);
    // The catalogue of the fixture lists LevelEvent with the Adjust token lvl001.
    EXPECT_EQ(adjust.events[0].token, "lvl001");
    // Adjust parameters are text, so the integer 3 arrives as "3".
    EXPECT_EQ(adjust.events[0].callbackParameters,
              (AdjustParameters{{"LevelID", "7"}, {"Count", "3"}}))
        << "in the order given";
    EXPECT_EQ(adjust.events[1].token, "ecpmGreaterThan100") << "not in the catalogue: its own name";
    ASSERT_TRUE(adjust.events[1].revenue);
    EXPECT_EQ(adjust.events[1].revenue->amount, 1.25);
    EXPECT_EQ(adjust.events[1].revenue->currency, "USD");
    const auto lines = Lines(AdjustAnalyticsService::kTag);
    EXPECT_THAT(lines, Contains("SendCustom invoked after successful initialization"));
    EXPECT_THAT(lines, Contains("Send custom event: LevelEvent (lvl001)"));
    EXPECT_THAT(lines, Contains("Parameters:"));
}

TEST_F(AdjustAnalyticsServiceTest, AnEmptyEventNameIsRefused) {
    // Starting first makes sure the sends are refused for their empty name and are not just
    // waiting for initialization.
    Start();
    Service().SendCustom("");
    Service().SendECPMEvent("", 1, "USD");
    EXPECT_TRUE(adjust.events.empty());
    EXPECT_THAT(Lines(AdjustAnalyticsService::kTag), Contains("eventName is invalid!"));
}

TEST_F(AdjustAnalyticsServiceTest, AdRevenueSourceIsMappedFromTheSdkName) {
    struct Case {
        const char* sdkSource;
        const char* source;
    };
    // Matching ignores case and looks for a known name inside the text, so "APPLOVIN MAX" is found
    // by its first word. A name with no match gives an empty source, which SendAdRevenue refuses.
    const Case cases[] = {
        {"AppLovin", "applovin_max_sdk"}, {"APPLOVIN MAX", "applovin_max_sdk"}, {"admost", "admost_sdk"},
        {"MoPub", "mopub"},                {"AdMob", "admob_sdk"},               {"IronSource", "ironsource_sdk"},
        {"applovin-admost", "applovin_max_sdk"},  // the first match wins
        {"unity", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AdjustAnalyticsService::AdRevenueSource(c.sdkSource), c.source) << c.sdkSource;
}

TEST_F(AdjustAnalyticsServiceTest, SendAdRevenueTracksARecordOrRefusesBadInput) {
    // The service must have started, or the calls below would wait instead of being tracked or
    // refused.
    Start();
    Service().SendAdRevenue(0.02, "AppLovin Exchange", "unit-1", "menu", "AppLovin", "USD");
    ASSERT_EQ(adjust.adRevenues.size(), 1u);
    const AdjustAdRevenue& record = adjust.adRevenues[0];
    EXPECT_EQ(record.source, "applovin_max_sdk");
    EXPECT_EQ(record.revenue, 0.02);
    EXPECT_EQ(record.currency, "USD");
    EXPECT_EQ(record.network, "AppLovin Exchange");
    EXPECT_EQ(record.adUnit, "unit-1");
    EXPECT_EQ(record.placement, "menu");

    struct Case {
        double revenue;
        const char* source;
        const char* error;
    };
    // Zero is refused along with negative, NaN and infinite amounts. The last entry has a valid
    // amount, so only its unmapped source can cause the refusal.
    const Case refused[] = {
        {0, "AppLovin", "Revenue value is invalid."},
        {-1, "AppLovin", "Revenue value is invalid."},
        {std::nan(""), "AppLovin", "Revenue value is invalid."},
        {std::numeric_limits<double>::infinity(), "AppLovin", "Revenue value is invalid."},
        {0.5, "unity", "source is invalid!"},
    };
    for (const auto& c : refused) {
        // A capture for each case lets ElementsAre demand exactly one line, so a refusal that logs
        // twice, or logs the wrong reason too, fails.
        engine::PlatformLog::ScopedCapture one;
        Service().SendAdRevenue(c.revenue, "net", "unit", "place", c.source, "USD");
        EXPECT_THAT(sdktest::Lines(one, AdjustAnalyticsService::kTag), ElementsAre(c.error)) << c.revenue;
    }
    // Still the one record from the valid call: none of the refused ones got through.
    EXPECT_EQ(adjust.adRevenues.size(), 1u);
}

TEST_F(AdjustAnalyticsServiceTest, OfflineAtStartTheSdkStartsOfflineAndLeavesItWhenOnline) {
    // Set before Start, because the service looks at the connection while it starts.
    BrenmoorGames::Toolkin::SystemReachability::SetOverride(NetworkReachability::NotReachable);
    Start();
    EXPECT_THAT(adjust.calls, ElementsAre("offline true"));
    // Reports the connection as back; the service must then take the SDK out of offline mode
    // exactly once.
    BrenmoorGames::Toolkin::InternetConnectionManager::SetNetworkReachability(sdktest::SdkTestWorld::Reachable());
    EXPECT_THAT(adjust.calls, ElementsAre("offline true", "offline false"));
}

TEST_F(AdjustAnalyticsServiceTest, PauseChangesReachTheSdkButNotTheFirstReport) {
    Start();
    EXPECT_THAT(adjust.calls, IsEmpty()) << "online at start, and the initial pause value is not a change";
    // Only changes made after the start are passed on: true arrives as pause, false as resume.
    BrenmoorGames::Toolkin::PauseStateManager::Paused.SetValue(true);
    BrenmoorGames::Toolkin::PauseStateManager::Paused.SetValue(false);
    EXPECT_THAT(adjust.calls, ElementsAre("pause", "resume"));
}

TEST_F(AdjustAnalyticsServiceTest, TheDeviceIdPersistsAndIsRefreshedFromTheSdk) {
    Start();
    EXPECT_EQ(Service().AdjustID(), "adjust-device-1");
    // Opens the store separately from the same preferences, which shows that the id was written
    // there and not just remembered by the service.
    auto store = BrenmoorGames::VaultryModule::Vaultry::FromPreferences(sdk.prefs(), AdjustAnalyticsService::kStoreId);
    EXPECT_EQ(store->Get<std::string>(AdjustAnalyticsService::kAdjustIdKey), "adjust-device-1");
    // The SDK now reports no id. An empty answer must not overwrite the stored one.
    adjust.adid = "";
    EXPECT_EQ(Service().AdjustID(), "adjust-device-1") << "the stored id stands while the SDK knows none";
}

TEST_F(AdjustAnalyticsServiceTest, TheDeviceIdReachesTheBridgesOnceInitialized) {
    AdjustAnalyticsService::Inject();
    std::vector<std::string> handed;
    // Registered before the id is known, so the callback has to be kept until initialization
    // supplies it.
    BrenmoorGames::Toolkin::BridgeLinks::WhenAdjustIdKnown([&handed](const std::string& id) { handed.push_back(id); });
    EXPECT_THAT(handed, IsEmpty());
    Service().Initialize();
    EXPECT_THAT(handed, ElementsAre("adjust-device-1"));
}

TEST_F(AdjustAnalyticsServiceTest, AttributionFromTheSdkThreadIsKeptAndHandedToAdmost) {
    Start();
    // Until an attribution arrives the shared null object stands in, so callers get a usable
    // reference and need no null check.
    EXPECT_EQ(&Service().attributionInfo(), &NullAttribution::Instance());
    AdjustAttribution attribution;
    attribution.adid = "attributed-7";
    adjust.RaiseAttribution(attribution);
    // The attribution is raised on an SDK thread; it is stored only once that thread has finished
    // and the main thread has run the posted work.
    Flush();
    EXPECT_EQ(Service().attributionInfo().adid(), "attributed-7");
    EXPECT_THAT(admost.adjustUserIds, IsEmpty()) << "waits for the Admost bridge";
    // Setting the bridge to Initialized releases the id that was held back; no further step is
    // needed.
    BrenmoorGames::Toolkin::BGAdmostBridge::Instance().SetState(InitializationResult::Initialized);
    EXPECT_THAT(admost.adjustUserIds, ElementsAre("attributed-7"));
    EXPECT_THAT(Lines(AdjustAnalyticsService::kTag),
                Contains("Setting adjust ad id to admost. Adjust Ad Id: attributed-7"));
}

TEST_F(AdjustAnalyticsServiceTest, OnlyTheFirstPushTokenIsHandedOver) {
    Start();
    messaging.Raise("push-1");
    // The first token must be handled completely before the second is raised, since handling it is
    // what ends the subscription.
    Flush();
    messaging.Raise("push-2");
    Flush();
    EXPECT_THAT(adjust.calls, ElementsAre("token push-1"));
    // No subscriber is left, which is why push-2 reached nobody.
    EXPECT_EQ(messaging.subscribers(), 0u);
    EXPECT_THAT(Lines(AdjustAnalyticsService::kTag), Contains("OnFirebaseTokenReceived: push-1"));
}

TEST_F(AdjustAnalyticsServiceTest, EventCallbacksAreLoggedOnTheMainThread) {
    Start();
    AdjustEventResponse response;
    response.message = "ok";
    response.eventToken = "lvl001";
    adjust.RaiseEventSuccess(response);
    response.willRetry = true;
    adjust.RaiseEventFailure(response);
    // Joining first guarantees that both callbacks have been posted. The capture opened next sees
    // only what is logged from here on, so a line written on an SDK thread would be missed and the
    // test would fail.
    adjust.threads.Join();
    engine::PlatformLog::ScopedCapture afterThreads;
    // Runs the posted callbacks on the main thread, inside the new capture.
    sdk.Step(2);
    const auto lines = sdktest::Lines(afterThreads, AdjustAnalyticsService::kTag);
    EXPECT_THAT(lines, Contains("Event tracked successfully!"));
    EXPECT_THAT(lines, Contains("Event tracking failed!"));
    EXPECT_THAT(lines, Contains("EventToken: lvl001"));
    EXPECT_THAT(lines, Contains("WillRetry: True"));
    EXPECT_THAT(lines, Not(Contains("Timestamp: "))) << "absent fields are left out";
}

TEST_F(AdjustAnalyticsServiceTest, DeferredDeepLinksBecomeTheDeeplinkEvent) {
    Start();
    // The empty link must produce no event: two links are raised and one event is expected.
    adjust.RaiseDeferredDeeplink("");
    adjust.RaiseDeferredDeeplink("wrapling://level/7");
    Flush();
    ASSERT_EQ(adjust.events.size(), 1u);
    // The event goes out as onDeeplink, which the fixture's catalogue maps to deep01; the link
    // travels as its only parameter.
    EXPECT_EQ(adjust.events[0].token, "deep01");
    EXPECT_EQ(adjust.events[0].callbackParameters, (AdjustParameters{{"deeplink", "wrapling://level/7"}}));
    EXPECT_THAT(Lines(AdjustAnalyticsService::kTag), Contains("Deeplink URL: wrapling://level/7"));
}

TEST_F(AdjustAnalyticsServiceTest, ALaunchUrlAndLaterDeepLinksReachTheSdk) {
    auto& application = engine::Application::Get();
    // Set before Start, which picks it up. The value belongs to the whole process, and the
    // fixture's destructor clears it again.
    application.SetLaunchURL("wrapling://start");
    // Nobody listens for links yet, so this one is lost and must not appear among the calls.
    application.ActivateDeepLink("wrapling://too-early");
    Start();
    application.ActivateDeepLink("wrapling://later");
    EXPECT_THAT(adjust.calls, ElementsAre("url wrapling://start", "url wrapling://later"));
}

/// The notification module as uninstall tracking sees it.
class ProbeNotifications final : public INotificationModule {
public:
    std::string token;
    std::vector<std::function<void()>> waiters;
    // Keeps the callback without running it, so that the test decides when the module counts as
    // ready.
    void WhenInitialized(std::function<void()> callback) override { waiters.push_back(std::move(callback)); }
    std::string DeviceToken() const override { return token; }
};

TEST_F(AdjustAnalyticsServiceTest, UninstallTrackingHandsTheNotificationTokenOnceThatModuleIsReady) {
    ProbeNotifications notifications;
    notifications.token = "device-push";
    // Handed over before Start, which is when the service registers its waiter.
    AdjustAnalyticsService::UseNotifications(&notifications);
    Start();
    EXPECT_THAT(adjust.calls, IsEmpty());
    ASSERT_EQ(notifications.waiters.size(), 1u);
    // Plays the module becoming ready; the token is read and passed on only now.
    notifications.waiters[0]();
    EXPECT_THAT(adjust.calls, ElementsAre("token device-push"));
    EXPECT_THAT(Lines(AdjustAnalyticsService::kTag), Contains("SendTokenForUninstallTrack: device-push"));
}

TEST_F(AdjustAnalyticsServiceTest, StartHookRegistersTheConfigurationAndTheService) {
    // Injection alone has to do both registrations, so Initialize is not called.
    AdjustAnalyticsService::Inject();
    EXPECT_EQ(Tallio::Service<IAdjustAnalyticsService>(), &Service());
    const auto& configs = BrenmoorGames::NimbraModule::Nimbra::ConfigList();
    ASSERT_EQ(configs.size(), 1u);
    std::vector<std::string> keys;
    // Collects the remote keys of the fields that can be overridden; Environment must not be among
    // them.
    for (const auto& field : configs[0].BindFields()) keys.emplace_back(field->setting().key);
    EXPECT_THAT(keys, Contains("adjustAndroidToken"));
    EXPECT_THAT(keys, Not(Contains("Environment")));
    // The count is exact, so adding or removing a bound configuration field means changing this
    // number as well.
    EXPECT_EQ(keys.size(), 25u) << "every field but the environment";
}

}  // namespace
