/*
 * Follows notification texts from the remote data through the manager and Notara to a scripted
 * device service, whose contents the tests compare. The fixture starts the SDK at a fixed local
 * time, a test sets the remote texts it needs, and Launch then plans them. The texts must be set
 * before Launch, because the planning happens inside it. Preferences outlive a launch, which is
 * what makes a second one in the same test differ from the first.
 */
#include "app/NotificationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "game/level/IBootState.h"
#include "sdk/core/lifecycle/SdkSingletons.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/notifications/Notara.h"
#include "sdk/notifications/ScriptedNotificationService.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "support/HeadlessWorld.h"

using namespace BrenmoorGames::NotaraModule;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using app::NotificationManager;

namespace {

// Fixed boot answers with an empty level order, so that launches here differ through the remote
// data, the language and the preferences alone.
class QuietBoot final : public game::IBootState {
public:
    const game::LevelOrder& LevelOrderInUse() const override { return order_; }
    int LevelCountInThisBuild() const override { return 0; }
    bool HideAppInitializeDebugMessages() const override { return true; }
    bool IsTester() const override { return false; }
    bool DontShowAds() const override { return false; }
    bool DontSendAnyEvent() const override { return false; }

private:
    game::LevelOrder order_;
};

// Identifier 1 has an English text alone, 2 has three languages and 3 has Turkish alone. For 2 the
// Turkish entry stands before the English one, so a lookup that took the first match would give a
// French player "Gunluk" and fail.
constexpr const char* kContexts = R"([
    {"notificationId": 1, "lang": "English", "title": "Welcome", "body": "b1"},
    {"notificationId": 2, "lang": "Turkish", "title": "Gunluk", "body": "b2"},
    {"notificationId": 2, "lang": "English", "title": "Daily", "body": "b2"},
    {"notificationId": 2, "lang": "German", "title": "Taeglich", "body": "b2"},
    {"notificationId": 3, "lang": "Turkish", "title": "Only Turkish", "body": "b3"}])";

class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest() {
        // Boot tests before this one leave the SDK started; this launch starts it afresh.
        testsupport::SdkSingletons::Reset();
        // The configuration is written and the scripted service installed before Initialize, so
        // the SDK starts with both in place.
        sdk.WriteConfig("NotaraConfig", R"({"Enabled": true})");
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        Notara::UseService(&device);
        // Fire times are reckoned from this clock; pinning it keeps the plan the same at whatever
        // hour the tests run.
        DeviceTime::SetNow(ParseLocalDateTime("2027-01-05 10:00").value());
        BrenmoorGames::NimbraModule::Nimbra::Instance().Initialize();
        Notara::Instance().Initialize();
        sdk.Step(2);
        remote.notificationContextRemote = kContexts;
    }
    // Notara holds the address of a member that is destroyed right after this body, and the clock
    // is shared by the process, so both are put back here.
    ~NotificationManagerTest() override {
        Notara::UseService(nullptr);
        DeviceTime::Reset();
    }
    /// One launch's planning over the same preferences.
    NotificationManager Launch(const std::string& language = "English") {
        NotificationManager manager(remote, boot, sdk.prefs(), packaged, language);
        manager.ScheduleNotification();
        return manager;
    }
    // Keeps the stored order and any doubles, so a comparison with {2, 3} fails if an identifier
    // was stored twice.
    std::vector<int> StoredIds() const {
        std::vector<int> ids;
        for (const auto& n : Notara::ScheduledNotifications()) ids.push_back(n.Id);
        return ids;
    }

    sdktest::SdkTestWorld sdk;
    notaratest::ScriptedNotificationService device;
    QuietBoot boot;
    engine::Resources packaged{testsupport::PackagedAssets()};
    app::RemoteData remote;
};

TEST_F(NotificationManagerTest, PackagedPlanIsScheduledInsideTheWindowAndRelaunchesNeitherDoubleNorRepeatTheFirstOne) {
    remote = app::RemoteData::Packaged(packaged);
    auto first = Launch();
    ASSERT_FALSE(first.schedules().empty()) << "the packaged schedules";
    EXPECT_EQ(first.contexts().size() % 8, 0u) << "every text in the game's eight languages";
    EXPECT_EQ(StoredIds(), (std::vector<int>{1, 2, 3}));
    for (const auto& [id, notification] : device.scheduled) {
        EXPECT_FALSE(Notara::IsNotificationTimeInvalid(notification.fireTime)) << id;
        EXPECT_FALSE(notification.title.empty()) << id;
    }

    // Forgets the first launch's sends, so the order compared below is the second launch's own.
    device.sendOrder.clear();
    Launch();
    EXPECT_EQ(device.sendOrder, (std::vector<int>{2, 3})) << "id 1 belongs to the first launch only";
    EXPECT_EQ(StoredIds(), (std::vector<int>{2, 3})) << "each identifier once";
    EXPECT_FALSE(device.scheduled.contains(1)) << "cancelled by its context's identifier";
}

TEST_F(NotificationManagerTest, TheFirstLaunchNotificationNeedsToComeFirst) {
    // In the first case id 1 leads the list and both are planned. In the second, id 2 leads, so id
    // 1 is dropped and {2} remains. The session key is deleted before each round, as id 1 would
    // otherwise be left out for not being a first launch.
    const struct {
        const char* schedules;
        std::vector<int> firstLaunch;
    } cases[] = {
        {R"([{"id":1,"notificationId":1,"ts":1,"repeatTS":0},{"id":2,"notificationId":2,"ts":2,"repeatTS":24}])", {1, 2}},
        {R"([{"id":2,"notificationId":2,"ts":2,"repeatTS":0},{"id":1,"notificationId":1,"ts":1,"repeatTS":0}])", {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schedules);
        sdk.prefs().DeleteKey(NotificationManager::kFirstSessionKey);
        Notara::CancelAllScheduledNotifications();
        remote.notificationSchedulesRemote = c.schedules;
        Launch();
        EXPECT_EQ(StoredIds(), c.firstLaunch);
        EXPECT_EQ(sdk.prefs().GetString(NotificationManager::kFirstSessionKey, ""), "NotificationFirstSession");
    }
    // Without this assertion a missing 2 would be created empty by the lookup below, and its unset
    // repeat would pass the check.
    ASSERT_TRUE(device.scheduled.contains(2));
    EXPECT_FALSE(device.scheduled[2].repeatInterval) << "repeatTS 0 fires once";
}

TEST_F(NotificationManagerTest, TextsComeInThePlayersLanguageElseInEnglishElseTheScheduleIsSkipped) {
    remote.notificationSchedulesRemote =
        R"([{"id":2,"notificationId":2,"ts":1,"repeatTS":24},{"id":3,"notificationId":3,"ts":1,"repeatTS":0}])";
    // French has no text of its own and gets the English "Daily" for 2, while 3 has neither French
    // nor English and is skipped. Turkish runs last, so its notification 3 cannot linger into the
    // rounds that expect none.
    const struct {
        const char* language;
        const char* title;
    } cases[] = {{"French", "Daily"}, {"German", "Taeglich"}, {"Turkish", "Gunluk"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Launch(c.language);
        EXPECT_EQ(device.scheduled[2].title, c.title);
        EXPECT_EQ(device.scheduled[2].repeatInterval, std::chrono::hours(24));
        EXPECT_EQ(device.scheduled.contains(3), std::string(c.language) == "Turkish");
    }
}

TEST_F(NotificationManagerTest, BadEntriesAreLeftOutWithALineAndTheGoodOnesStillPlanned) {
    const struct {
        const char* entry;
        const char* line;
    } cases[] = {
        {R"({"id":5,"notificationId":1,"ts":-2,"repeatTS":0})", "ts = -2 h is not between 0"},
        {R"({"id":5,"notificationId":1,"ts":1e9,"repeatTS":0})", "is not between 0"},
        {R"({"id":5,"notificationId":1,"ts":1,"repeatTS":-24})", "is neither 0 nor"},
        {R"({"id":5,"notificationId":1,"ts":1,"repeatTS":0.0001})", "is neither 0 nor"},
        {R"({"id":"five","notificationId":1,"ts":1})", "id: expected an integer"},
        {R"({"id":5,"notificationId":1})", "it has no \"ts\""},
        {R"([5])", "it is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Notara::CancelAllScheduledNotifications();
        // The good entry uses id 4 because rounds after the first are no longer first launches,
        // where id 1 would be left out anyway.
        remote.notificationSchedulesRemote =
            std::string(R"([{"id":4,"notificationId":1,"ts":2,"repeatTS":0}, )") + c.entry + "]";
        engine::PlatformLog::ScopedCapture log;
        Launch();
        EXPECT_THAT(sdktest::Lines(log, NotificationManager::kTag), Contains(HasSubstr(c.line)));
        EXPECT_EQ(StoredIds(), std::vector<int>{4}) << "the good entry still planned, the bad one not";
    }
}

TEST_F(NotificationManagerTest, AnIdPlannedTwiceKeepsTheLaterEntryAsARescheduleWould) {
    // Entries 0 and 2 share id 4. Entry 0 gives way, so what remains is 5 and then 4 with the
    // later 30 hours, in the order of the surviving entries.
    remote.notificationSchedulesRemote = R"([{"id":4,"notificationId":1,"ts":2,"repeatTS":0},
                                            {"id":5,"notificationId":1,"ts":6,"repeatTS":0},
                                            {"id":4,"notificationId":1,"ts":30,"repeatTS":0}])";
    engine::PlatformLog::ScopedCapture log;
    auto manager = Launch();
    ASSERT_EQ(manager.schedules().size(), 2u);
    EXPECT_EQ(manager.schedules()[0].id, 5);
    EXPECT_EQ(manager.schedules()[1].id, 4);
    EXPECT_EQ(manager.schedules()[1].ts, 30) << "the later entry";
    EXPECT_THAT(sdktest::Lines(log, NotificationManager::kTag),
                Contains(HasSubstr("notification schedule 0 is replaced by schedule 2, which plans its id 4 again")));
    EXPECT_THAT(StoredIds(), ::testing::UnorderedElementsAre(4, 5));
}

TEST_F(NotificationManagerTest, TextsThatAreNoJsonArrayFallBackToThePackagedOnes) {
    // Two ways of being no array: the schedules are valid JSON but an object, the contexts are not
    // JSON at all.
    remote.notificationSchedulesRemote = R"({"id": 2})";
    remote.notificationContextRemote = "not json";
    engine::PlatformLog::ScopedCapture log;
    auto manager = Launch();
    const auto lines = sdktest::Lines(log, NotificationManager::kTag);
    EXPECT_THAT(lines, Contains("the notification contexts are not a JSON array"));
    EXPECT_THAT(lines, Contains("the packaged \"NotificationSchedules\" is planned instead"));
    EXPECT_FALSE(manager.schedules().empty());
    EXPECT_FALSE(device.scheduled.empty());
}

TEST_F(NotificationManagerTest, DisabledInTheRemoteDataNothingIsReadOrScheduled) {
    remote.androidNotificationEnabled = false;
    remote.notificationSchedulesRemote = R"([{"id":1,"notificationId":1,"ts":1}])";
    auto manager = Launch();
    EXPECT_TRUE(manager.schedules().empty());
    EXPECT_TRUE(device.scheduled.empty());
    // No key is stored while notifications are off, so the first launch after they are switched on
    // still counts as the first.
    EXPECT_FALSE(sdk.prefs().HasKey(NotificationManager::kFirstSessionKey));
}

}  // namespace
