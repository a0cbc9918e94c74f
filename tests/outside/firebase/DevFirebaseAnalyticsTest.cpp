/*
 * Sends events and user properties to the Firebase analytics substitute and checks what it leaves
 * behind: rows in the event log file, the count of undelivered events and messages in the platform
 * log. An event is logged with its verdict, and an accepted one then waits for its delivery on the
 * driven clock, across a restart if need be. Time moves where a test calls Advance. Rows are read
 * once the worker is drained and the log flushed, or once Firebase and the log are destroyed.
 */
#include "outside/firebase/DevFirebaseAnalytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/PlatformLog.h"
#include "outside/common/Drained.h"
#include "outside/eventlog/EventLog.h"
#include "outside/eventlog/EventLogFile.h"
#include "outside/firebase/DevFirebase.h"
#include "support/TempDir.h"

namespace {

using BrenmoorGames::TallioModule::AnalyticsParameter;
using outside::DevFirebaseAnalytics;

/// A Firebase analytics substitute over a data folder, on a driven clock, logging to its event log.
class FirebaseAnalyticsRig {
public:
    explicit FirebaseAnalyticsRig(const std::filesystem::path& folder)
        : log(folder / outside::EventLog::kFileName),
          analytics({.upload = {2, 0}}, worker, random, folder, &log) {
        analytics.ResumeDeliveries();
    }

    // Drains the worker before the flush, since rows still waiting on it would miss the file, then
    // reads the file from its start through a read-only handle.
    std::vector<outside::LoggedEvent> Logged() {
        outsidetest::Drained(worker);
        EXPECT_TRUE(log.Flush());
        return outside::EventLogFile(log.file(), outside::EventLogFile::Access::Read).ReadAfter(0);
    }

    // Members are built from the top down and destroyed from the bottom up. The analytics is
    // handed the worker, the random source and the log's address, so it has to stay last; placed
    // higher, it would get members not yet built.
    std::shared_ptr<outside::OutsideClock> clock = outside::OutsideClock::Driven();
    outside::SdkRandom random{std::mt19937_64(3)};
    outside::EventLog log;
    outside::SdkWorker worker{"Test-Firebase", clock};
    DevFirebaseAnalytics analytics;
};

TEST(DevFirebaseAnalyticsTest, EveryEventIsLoggedAcceptedOrWithTheReasonAndOnlyAcceptedOnesAreDelivered) {
    testsupport::TempDir dir;
    FirebaseAnalyticsRig rig(dir.path());
    engine::PlatformLog::ScopedCapture capture;
    rig.analytics.LogEvent("level_start", {{"level", std::int64_t{4}}, {"ga_secret", std::string("x")}});
    rig.analytics.LogEvent("firebase_x", {});
    std::vector<AnalyticsParameter> many;
    for (int i = 0; i < 26; ++i) many.push_back({"p" + std::to_string(i), std::int64_t{i}});
    rig.analytics.LogEvent("crowded", many);

    const auto rows = rig.Logged();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "level_start");
    EXPECT_EQ(rows[0].service, "Firebase");
    EXPECT_TRUE(rows[0].accepted());
    // The row keeps the parameters as they were given, ga_secret included; the notes tell about
    // that one.
    EXPECT_EQ(nlohmann::json::parse(rows[0].parameters), (nlohmann::json{{"level", 4}, {"ga_secret", "x"}}));
    EXPECT_NE(rows[0].notes.find("ga_secret"), std::string::npos) << rows[0].notes;
    EXPECT_NE(rows[1].rejection.find("reserved prefix"), std::string::npos);
    EXPECT_EQ(rows[2].rejection, "26 parameters, more than 25");
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Warning, "event firebase_x rejected"));

    // One of three: the two rejected events do not wait for delivery.
    EXPECT_EQ(rig.analytics.undelivered(), 1u);
    rig.clock->Advance(2);
    EXPECT_EQ(rig.analytics.undelivered(), 0u);
    EXPECT_TRUE(capture.Contains("event level_start delivered"));
}

TEST(DevFirebaseAnalyticsTest, AnEventNotDeliveredBeforeTheProgramEndsIsDeliveredByTheNextRun) {
    testsupport::TempDir dir;
    {
        FirebaseAnalyticsRig first(dir.path());
        first.analytics.LogEvent("level_end", {{"stars", std::int64_t{3}}});
        // The rows are not needed here. The call lets the worker finish with the event before the
        // rig goes, while the unmoved clock keeps it from being delivered.
        first.Logged();
    }
    engine::PlatformLog::ScopedCapture capture;
    FirebaseAnalyticsRig second(dir.path());
    // Found again in the folder, before this rig has logged anything.
    EXPECT_EQ(second.analytics.undelivered(), 1u);
    second.clock->Advance(2);
    EXPECT_EQ(second.analytics.undelivered(), 0u);
    EXPECT_TRUE(capture.Contains("event level_end delivered"));
    // The event log has it once: it was logged when it was accepted, not when delivered.
    EXPECT_EQ(second.Logged().size(), 1u);
}

TEST(DevFirebaseAnalyticsTest, TextsThatAreNotUtf8AndOddNumbersAreLoggedReadablyWithoutACrash) {
    testsupport::TempDir dir;
    FirebaseAnalyticsRig rig(dir.path());
    rig.analytics.LogEvent("bad\xff\xfe", {{"v", std::string("\xc3")}});
    // The t is no hex digit and ends the escape before it, so the text is the three bytes E9 74
    // E9, which are not valid UTF-8.
    rig.analytics.LogEvent("odd", {{"nan", std::numeric_limits<double>::quiet_NaN()}, {"text", std::string("\xe9t\xe9")}});
    const auto rows = rig.Logged();
    ASSERT_EQ(rows.size(), 2u);
    // A bad byte becomes four characters, a backslash, x and two hex digits, so five bytes turn
    // into eleven characters.
    EXPECT_EQ(rows[0].name, "bad\\xFF\\xFE");
    EXPECT_FALSE(rows[0].accepted());
    EXPECT_EQ(nlohmann::json::parse(rows[0].parameters)["v"], "\\xC3");
    EXPECT_TRUE(rows[1].accepted());
    // JSON has no NaN, so the value is written as null.
    EXPECT_TRUE(nlohmann::json::parse(rows[1].parameters)["nan"].is_null());
    EXPECT_NE(rows[1].notes.find("nan: the value nan is not a finite number"), std::string::npos) << rows[1].notes;
    EXPECT_NE(rows[1].notes.find("text: the value is not UTF-8 text"), std::string::npos) << rows[1].notes;
}

TEST(DevFirebaseAnalyticsTest, EventsLoggedInTheLastMomentReachTheEventLogWhenFirebaseGoes) {
    testsupport::TempDir dir;
    const auto file = dir.path() / outside::EventLog::kFileName;
    {
        // Declared before Firebase and so destroyed after it: events that Firebase still hands
        // over while it goes find the log open.
        outside::EventLog log(file);
        outside::DevFirebase firebase({}, {}, std::mt19937_64(1), outside::OutsideClock::Driven(), dir.path(), "", &log);
        for (int i = 0; i < 20; ++i) firebase.analytics().LogEvent("late_" + std::to_string(i), {});
    }
    EXPECT_EQ(outside::EventLogFile(file, outside::EventLogFile::Access::Read).ReadAfter(0).size(), 20u);
}

TEST(DevFirebaseAnalyticsTest, UserPropertiesPastTheLimitsAreNotSetAndTold) {
    testsupport::TempDir dir;
    FirebaseAnalyticsRig rig(dir.path());
    engine::PlatformLog::ScopedCapture capture;
    for (int i = 0; i < 26; ++i) rig.analytics.SetUserProperty("prop" + std::to_string(i), "v");
    rig.analytics.SetUserProperty("prop0", "changed");  // a known one may change
    rig.analytics.SetUserProperty("prop1", "");         // and clearing makes room
    rig.analytics.SetUserProperty("prop25", "v");
    // prop0 to prop24 filled the 25 places and prop25 was refused. Clearing prop1 left 24, and the
    // second try with prop25 made it 25 again.
    EXPECT_EQ(rig.analytics.userProperties().size(), 25u);
    EXPECT_EQ(rig.analytics.userProperties().at("prop0"), "changed");
    EXPECT_TRUE(rig.analytics.userProperties().contains("prop25"));
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Warning, "user property prop25 not set"));
}

TEST(DevFirebaseAnalyticsTest, WithCollectionDisabledEventsAreRejectedSaying) {
    testsupport::TempDir dir;
    FirebaseAnalyticsRig rig(dir.path());
    rig.analytics.SetAnalyticsCollectionEnabled(false);
    rig.analytics.LogEvent("level_start", {});
    rig.analytics.SetAnalyticsCollectionEnabled(true);
    rig.analytics.LogEvent("level_start", {});
    const auto rows = rig.Logged();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rejection, "analytics collection is disabled");
    EXPECT_TRUE(rows[1].accepted());
}

}  // namespace
