/*
 * Tests local notifications against a scripted device, with a settable clock and a recorder in
 * place of analytics. Scheduling goes through the delivery window check, then to the device and to
 * an encrypted store in the preferences, which the tests read back separately. The other direction
 * is covered too: taps and receipts raise events, and taps carrying event data are passed on to
 * analytics. Start launches remote settings before Notara, and listeners or stored data that
 * should affect the launch are put in place before it.
 */
#include "sdk/notifications/Notara.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/PauseStateManager.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/notifications/ScriptedNotificationService.h"
#include "sdk/remoteconfig/Nimbra.h"

using namespace BrenmoorGames::NotaraModule;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Unparsable text throws through value(), so a mistyped time stops the test instead of being
// compared.
LocalDateTime At(const char* text) { return ParseLocalDateTime(text).value(); }

Notification InHours(int id, double hours) {
    Notification n;
    n.Id = id;
    n.Title = "title";
    // Fractions of an hour are turned into whole seconds, with any rest cut off: 1.5 hours become
    // 5400.
    n.DeliveryInterval = TimeSpan(static_cast<long long>(hours * 3600));
    return n;
}

// What a tap sent to analytics.
class RecordingTapAnalytics final : public TapAnalytics {
public:
    // The one event name that counts as known. A tap with another name shows the difference
    // between the two analytics targets.
    std::set<std::string> catalogue{"level_start"};
    std::vector<std::string> adjust, firebase;

    bool HasEvent(const std::string& name) const override { return catalogue.contains(name); }
    void SendAdjustEvent(const std::string& name, const Parameters& p) override { adjust.push_back(Text(name, p)); }
    void SendFirebaseEvent(const std::string& name, const Parameters& p) override { firebase.push_back(Text(name, p)); }

private:
    // Joins name and parameters into one comparable string, for example level_start{"level":3}.
    static std::string Text(const std::string& name, const Parameters& p) { return name + nlohmann::json(p).dump(); }
};

class NotaraTest : public ::testing::Test {
protected:
    NotaraTest() {
        sdk.WriteConfig("NotaraConfig", R"({"Enabled": true, "timeRangeStart": 7, "timeRangeEnd": 22})");
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        // The service is handed over as a pointer to a member of this fixture, before Notara is
        // started.
        Notara::UseService(&device);
        Notara::UseTapAnalytics(&analytics);
    }
    ~NotaraTest() override {
        // Taken back before the device member is destroyed. The clock and the two events are
        // shared state as well and would otherwise carry over into the next test.
        Notara::UseService(nullptr);
        DeviceTime::Reset();
        Notara::NotificationClicked.Clear();
        Notara::NotificationReceived.Clear();
    }
    /// Remote settings ready (without a configuration they fail, which is as good for Notara).
    void Start() {
        // Subscribed before anything starts, so the result stays empty only if Notara has really
        // given none.
        Notara::Instance().WhenReady([this](InitializationResult r) { result = r; });
        BrenmoorGames::NimbraModule::Nimbra::Instance().Initialize();
        Notara::Instance().Initialize();
        sdk.Step(2);
    }
    std::vector<Notification> Stored() {
        // Opens the store anew from the preferences, so the tests see what was saved and not the
        // list Notara holds in memory.
        auto store = BrenmoorGames::VaultryModule::Vaultry::FromPreferences(sdk.prefs(), "Notara");
        return store->Get<std::vector<Notification>>("ScheduledNotifications");
    }
    static std::vector<int> Ids(const std::vector<Notification>& list) {
        std::vector<int> ids;
        for (const auto& n : list) ids.push_back(n.Id);
        return ids;
    }

    sdktest::SdkTestWorld sdk;
    notaratest::ScriptedNotificationService device;
    RecordingTapAnalytics analytics;
    std::optional<InitializationResult> result;
};

TEST_F(NotaraTest, DeliveryWindowIncludesBothEndsToTheMinute) {
    const struct {
        const char* at;
        bool invalid;
    } cases[] = {{"2027-01-05 06:59", true},  {"2027-01-05 07:00", false}, {"2027-01-05 10:00", false},
                 {"2027-01-05 22:00", false}, {"2027-01-05 22:00:59", false}, {"2027-01-05 22:01", true},
                 {"2027-01-06 02:00", true},  {"2027-01-05 00:00", true}};
    // The window runs from 7 to 22 as set in the fixture. Seconds are ignored: 22:00:59 still
    // counts as 22:00 and is valid, while 22:01 is not.
    for (const auto& c : cases) EXPECT_EQ(Notara::IsNotificationTimeInvalid(At(c.at)), c.invalid) << c.at;
}

TEST_F(NotaraTest, DelaysAreRefusedWhenTheyLandOutsideTheWindowAndNothingIsKept) {
    // The landing time decides, not the time of the call: 20:01 plus 2 hours is 22:01, one minute
    // late, and 20:00 plus 30 hours is 02:00 two dates on from the 5th's morning, in the night.
    const struct {
        const char* now;
        double hours;
        const char* fires;  // null: refused
    } cases[] = {{"2027-01-05 10:00", 2, "2027-01-05 12:00:00"}, {"2027-01-05 20:00", 2, "2027-01-05 22:00:00"},
                 {"2027-01-05 20:01", 2, nullptr},             {"2027-01-05 21:30", 1, nullptr},
                 {"2027-01-05 20:00", 30, nullptr}};
    Start();
    ASSERT_EQ(result, InitializationResult::Initialized);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " + " + std::to_string(c.hours) + " h");
        // Clears number 5 from the case before; otherwise a refused case would find the earlier
        // notification still there.
        Notara::CancelAllScheduledNotifications();
        DeviceTime::SetNow(At(c.now));
        engine::PlatformLog::ScopedCapture log;
        Notara::ScheduleNotification(InHours(5, c.hours), true);
        const auto lines = sdktest::Lines(log, "Notara");
        EXPECT_THAT(lines, Contains("Scheduled Notification ID: 5")) << "logged either way";
        if (c.fires) {
            ASSERT_TRUE(device.scheduled.contains(5));
            // The first 16 characters end at the minutes, so seconds play no part in the
            // comparison.
            EXPECT_EQ(FormatLocalDateTime(device.scheduled[5].fireTime).substr(0, 16), std::string(c.fires).substr(0, 16));
            EXPECT_EQ(Ids(Stored()), std::vector<int>{5});
        } else {
            const std::string refused = "Notification 5 won't be scheduled due to invalid delivery date: ";
            EXPECT_THAT(lines, Contains(::testing::StartsWith(refused)));
            EXPECT_FALSE(device.scheduled.contains(5));
            EXPECT_THAT(Stored(), IsEmpty());
        }
    }
}

TEST_F(NotaraTest, SchedulingByIdentifierReplacesAndCancellingRemovesFromTheDeviceAndTheStore) {
    DeviceTime::SetNow(At("2027-01-05 10:00"));
    Start();
    Notification daily = InHours(2, 1);
    daily.RepeatInterval = std::chrono::hours(24);
    daily.ExtraData = R"({"Name":"level_start"})";
    Notara::ScheduleNotification(daily, true);
    // Same number as the daily one, now three hours ahead and without a repeat. If the two were
    // merged, the repeat interval would survive.
    Notara::ScheduleNotification(InHours(2, 3), true);
    Notara::ScheduleNotification(InHours(3, 1), false);
    EXPECT_EQ(Ids(Stored()), (std::vector<int>{2, 3})) << "the same identifier once";
    EXPECT_FALSE(device.scheduled[2].repeatInterval) << "the replacement is what stays";
    // Characters 11 to 15 are the hour and minute: 10:00 plus 3 hours.
    EXPECT_EQ(FormatLocalDateTime(Stored()[0].DeliveryDate).substr(11, 5), "13:00");

    Notara::CancelNotification(2);
    EXPECT_EQ(Ids(Stored()), std::vector<int>{3});
    EXPECT_FALSE(device.scheduled.contains(2));
    // A copy taken before everything is cancelled, so the same notification can be checked once it
    // is gone.
    Notification three = Stored()[0];
    EXPECT_TRUE(Notara::ValidateNotification(three));
    Notara::CancelAllScheduledNotifications();
    EXPECT_THAT(Stored(), IsEmpty());
    EXPECT_TRUE(device.scheduled.empty());
    EXPECT_FALSE(Notara::ValidateNotification(three));
}

TEST(NotaraPermissionTest, DeniedFailsAndUndecidedGivesNoResult) {
    // A refusal already on record is a failure, while a pending request or a blocked app leaves
    // the launch without any result.
    const struct {
        PermissionStatus at;
        std::optional<InitializationResult> result;  // none: no result in this launch
    } cases[] = {{PermissionStatus::Allowed, InitializationResult::Initialized},
                 {PermissionStatus::Denied, InitializationResult::FailedToInitialize},
                 {PermissionStatus::DeniedDontAskAgain, InitializationResult::FailedToInitialize},
                 {PermissionStatus::RequestPending, std::nullopt},
                 {PermissionStatus::NotificationsBlockedForApp, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.at)));
        // A new world for each status, because the permission is read during start-up and one
        // launch gives at most one result.
        sdktest::SdkTestWorld world;
        world.WriteConfig("NotaraConfig", R"({"Enabled": true})");
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        notaratest::ScriptedNotificationService scripted;
        scripted.permission = c.at;
        DeviceTime::SetNow(At("2027-01-05 10:00"));
        notaratest::InstalledService installed(scripted);
        std::optional<InitializationResult> outcome;
        Notara::Instance().WhenReady([&](InitializationResult r) { outcome = r; });
        BrenmoorGames::NimbraModule::Nimbra::Instance().Initialize();
        Notara::Instance().Initialize();
        world.Step(3);
        EXPECT_EQ(outcome, c.result);
        // With no delay it would fire at 10:00, inside the window, so only the missing readiness
        // can keep it from the device.
        Notara::ScheduleNotification(InHours(1, 0), false);
        EXPECT_EQ(scripted.scheduled.size(), c.result == InitializationResult::Initialized ? 1u : 0u)
            << "nothing reaches the device unless ready";
    }
}

TEST_F(NotaraTest, AnUnreadableStoreIsLoggedAndTheListStartsEmptyAndIsWrittenAfresh) {
    // Placed under the key Notara uses for its store before it starts, so loading meets text it
    // cannot decrypt.
    sdk.prefs().SetString("Notara", "this is no encrypted store");
    DeviceTime::SetNow(At("2027-01-05 10:00"));
    engine::PlatformLog::ScopedCapture log;
    Start();
    EXPECT_THAT(Notara::ScheduledNotifications(), IsEmpty());
    EXPECT_THAT(sdktest::Lines(log, "Notara"), Contains(::testing::HasSubstr("cannot be read")));
    // Shows that the bad content does not block later writes: the store can be opened again and
    // holds the new entry.
    Notara::ScheduleNotification(InHours(6, 1), true);
    EXPECT_EQ(Ids(Stored()), std::vector<int>{6});
}

TEST_F(NotaraTest, AFirstRequestWaitsForTheAnswerAndInitializesWhateverItIs) {
    device.permission = PermissionStatus::NotRequested;
    // The scripted answer is held back until Answer is called. A refusal given in the dialog still
    // ends in Initialized, unlike a refusal that was already there at launch.
    device.answer = PermissionStatus::Denied;
    engine::PlatformLog::ScopedCapture log;
    Start();
    EXPECT_EQ(device.requests, 1);
    sdk.Step(10);
    EXPECT_FALSE(result) << "the dialog is still open";
    device.Answer();
    sdk.Step(2);
    EXPECT_EQ(result, InitializationResult::Initialized);
    EXPECT_THAT(sdktest::Lines(log, "Notara"), Contains("PermissionRequest: Denied"));
    // The channel has been registered with the device by the time the module is ready.
    ASSERT_TRUE(device.channel);
    EXPECT_EQ(device.channel->name, "Wrapling Notification Channel");
    EXPECT_EQ(device.channel->description, "Application local notifications");
    EXPECT_EQ(device.channel->importance, ChannelImportance::Default);
    EXPECT_TRUE(device.channel->id.ends_with("_notifications"));
}

TEST_F(NotaraTest, TapsWithEventDataBecomeAnalyticsEventsAndReceiptsOnlyRaiseTheirEvent) {
    std::vector<std::string> clicked, received;
    Notara::NotificationClicked.Add(engine::DelegateKey::Named(&clicked),
                                    [&](int id, std::string data) { clicked.push_back(std::to_string(id) + data); });
    Notara::NotificationReceived.Add(engine::DelegateKey::Named(&received),
                                     [&](int id, std::string data) { received.push_back(std::to_string(id) + data); });
    Start();
    Notara& notara = Notara::Instance();
    engine::PlatformLog::ScopedCapture log;
    // Five taps from good to useless: a known event, an unknown one, one without a name, text that
    // is not JSON, and no data. Only the first two can produce analytics.
    notara.OnNotificationClicked(1, R"({"Name":"level_start","Parameters":{"level":3}})");
    notara.OnNotificationClicked(2, R"({"Name":"not_catalogued","Parameters":{}})");
    notara.OnNotificationClicked(3, R"({"Parameters":{}})");
    notara.OnNotificationClicked(4, "not json");
    notara.OnNotificationClicked(5, "");
    device.received(NotificationIntent{6, R"({"Name":"level_start"})"});  // on the service's thread, in real life
    // The receipt is passed on to the main thread, so its listener runs during these steps and not
    // inside the call above.
    sdk.Step(2);

    EXPECT_EQ(analytics.adjust, std::vector<std::string>{R"(level_start{"level":3})"});
    // An event missing from the catalogue is kept from Adjust but still goes to Firebase, with
    // empty parameters written as {}.
    EXPECT_EQ(analytics.firebase, (std::vector<std::string>{R"(level_start{"level":3})", "not_catalogued{}"}));
    // The click event is raised for all five taps, however unusable their data.
    EXPECT_EQ(clicked.size(), 5u);
    EXPECT_EQ(received, std::vector<std::string>{R"(6{"Name":"level_start"})"});
    const auto lines = sdktest::Lines(log, "Notara");
    EXPECT_THAT(lines, Contains("not_catalogued doesn't exist in TallioEvents."));
    EXPECT_THAT(lines, Contains("the notification's data is not JSON: not json")) << "bad tap data is logged, not thrown";
    EXPECT_THAT(lines, Contains(R"(OnNotificationReceived ID: 6; Data: {"Name":"level_start"})"));
}

TEST_F(NotaraTest, TheNotificationThatOpenedTheAppIsReportedAtStartAndAgainAtEveryPauseAndResume) {
    // Set before Start, as is the listener below, because the opening notification is reported
    // during the launch itself.
    device.lastIntent = NotificationIntent{7, R"({"Name":"level_start"})"};
    std::vector<int> clicked;
    Notara::NotificationClicked.Add(engine::DelegateKey::Named(&clicked), [&](int id, std::string) { clicked.push_back(id); });
    Start();
    EXPECT_EQ(clicked, std::vector<int>{7});
    EXPECT_EQ(analytics.adjust.size(), 1u);
    auto& paused = BrenmoorGames::Toolkin::PauseStateManager::Paused;
    // Both flips of the pause state report the same intent again, so one report at start and two
    // here make three.
    paused.SetValue(true);
    paused.SetValue(false);
    EXPECT_EQ(clicked, (std::vector<int>{7, 7, 7}));
}

}  // namespace
