/*
 * Drives the Adjust substitute through start, tracking, refusal, offline mode and restart, on a
 * clock that moves when the test says so. AdjustRig joins the substitute to an event log and to
 * recorders for its callbacks. Two rigs used one after the other over the same folder act as two
 * runs of one install, since what must survive is kept in files there. Tracking hands work to a
 * worker, so a test settles before it reads the log and advances the clock before it expects
 * delayed answers.
 */
#include "outside/adjust/DevAdjust.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/PlatformLog.h"
#include "outside/common/Drained.h"
#include "outside/common/Recorded.h"
#include "outside/eventlog/EventLog.h"
#include "outside/eventlog/EventLogFile.h"
#include "support/TempDir.h"

namespace {

using namespace BrenmoorGames::TallioModule;
using outside::DevAdjust;

// The tests' clock steps depend on these figures: tracked items are answered after 1 second and
// the attribution arrives after 0.5.
outside::AdjustProfile QuickProfile() {
    outside::AdjustProfile profile;
    profile.tracking = {1, 0};
    profile.attributionLatency = {0.5, 0};
    return profile;
}

AdjustEvent Tracked(std::string token, std::string deduplicationId = "", AdjustParameters callbackParameters = {}) {
    AdjustEvent event;
    event.token = std::move(token);
    event.deduplicationId = std::move(deduplicationId);
    event.callbackParameters = std::move(callbackParameters);
    return event;
}

AdjustAdRevenue RevenueOf(std::string source, double revenue, std::string currency) {
    AdjustAdRevenue adRevenue;
    adRevenue.source = std::move(source);
    adRevenue.revenue = revenue;
    adRevenue.currency = std::move(currency);
    return adRevenue;
}

/// An Adjust substitute over a data folder on a driven clock, logging to the folder's event log.
class AdjustRig {
public:
    // The generator has a fixed seed, so its random draws repeat from run to run.
    explicit AdjustRig(const std::filesystem::path& folder, outside::AdjustProfile profile = QuickProfile())
        : log(folder / outside::EventLog::kFileName),
          adjust(std::move(profile), std::mt19937_64(5), clock, folder, &log) {}

    void Start() {
        AdjustConfig config;
        config.appToken = "wraplingapp1";
        // The callbacks capture the rig's address, so the rig must not move. They may run on
        // another thread than the test's.
        config.callbacks.onEventSuccess = [this](const AdjustEventResponse& r) { successes.Add(r); };
        config.callbacks.onEventFailure = [this](const AdjustEventResponse& r) { failures.Add(r); };
        config.callbacks.onAttributionChanged = [this](const AdjustAttribution& a) { attributions.Add(a); };
        adjust.Start(std::move(config));
        Settle();
    }
    /// Runs what the worker was handed, without moving the clock.
    void Settle() { clock->Advance(clock->Now()); }
    /// Lets the worker take what it was handed, and the event log write it.
    std::vector<outside::LoggedEvent> Logged() {
        // The order matters: the worker first passes its items to the log, then the flush gets
        // them into the file, which is read back here from its beginning. Rows of earlier runs
        // over the same folder are therefore included.
        Settle();
        EXPECT_TRUE(log.Flush());
        return outside::EventLogFile(log.file(), outside::EventLogFile::Access::Read).ReadAfter(0);
    }

    // Declaration order carries the lifetimes. The clock and the log exist before adjust, which is
    // given both, and adjust is destroyed first, while the log and the recorders it reports to are
    // still alive.
    std::shared_ptr<outside::OutsideClock> clock = outside::OutsideClock::Driven();
    outside::EventLog log;
    outsidetest::Recorded<AdjustEventResponse> successes, failures;
    outsidetest::Recorded<AdjustAttribution> attributions;
    DevAdjust adjust;
};

TEST(DevAdjustTest, TrackedEventsAreAnsweredOnTheSdkThreadAfterTheLatencyAndRefusedOnesAtOnceWithTheReason) {
    testsupport::TempDir dir;
    AdjustRig rig(dir.path());
    rig.Start();
    rig.adjust.TrackEvent(Tracked("abc123", "", {{"level", "4"}}));
    rig.adjust.TrackEvent(Tracked("toolongtoken"));
    rig.adjust.TrackAdRevenue(RevenueOf("admost_sdk", 0.01, "USD"));
    const auto rows = rig.Logged();
    // Refused items are logged too, so all three calls leave a row, in the order they were made.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].service, "Adjust");
    EXPECT_EQ(rows[0].name, "abc123");
    EXPECT_TRUE(rows[0].accepted());
    EXPECT_EQ(nlohmann::json::parse(rows[0].parameters)["callbackParameters"], (nlohmann::json{{"level", "4"}}));
    EXPECT_EQ(rows[1].rejection, "Malformed Event Token 'toolongtoken'");
    EXPECT_EQ(rows[2].name, "ad_revenue");
    EXPECT_TRUE(rows[2].accepted());

    // The clock has not moved yet. The refusal arrives all the same, while the accepted event and
    // the ad revenue make up the two undelivered items.
    ASSERT_TRUE(rig.failures.WaitFor(1));
    EXPECT_EQ(rig.failures.First().value.message, "Malformed Event Token 'toolongtoken'");
    EXPECT_NE(rig.failures.First().thread, std::this_thread::get_id());
    EXPECT_EQ(rig.successes.calls().size(), 0u);
    EXPECT_EQ(rig.adjust.undelivered(), 2u);
    // One second is the tracking latency of QuickProfile, so both waiting items fall due.
    rig.clock->Advance(rig.clock->Now() + 1);
    EXPECT_EQ(rig.adjust.undelivered(), 0u);
    ASSERT_EQ(rig.successes.calls().size(), 1u);  // ad revenue has no event callback
    EXPECT_EQ(rig.successes.First().value.eventToken, "abc123");
    EXPECT_EQ(rig.successes.First().value.adid, rig.adjust.GetAdid());
}

TEST(DevAdjustTest, TheDeviceIdAndAttributionAreTheSameInTheNextRunAndToldAtEveryStart) {
    testsupport::TempDir dir;
    std::string adid;
    {
        AdjustRig first(dir.path());
        EXPECT_EQ(first.adjust.GetAdid(), "");  // not before the start
        first.Start();
        adid = first.adjust.GetAdid();
        EXPECT_EQ(adid.size(), 32u);
        EXPECT_FALSE(first.adjust.GetAttribution());
        // Advance takes the time to reach, not a step, as Settle's Advance(Now()) shows. Here 0.5
        // is the attribution latency.
        first.clock->Advance(0.5);
        ASSERT_EQ(first.attributions.calls().size(), 1u);
        EXPECT_EQ(first.attributions.First().value.adid, adid);
    }
    auto profile = QuickProfile();
    profile.attribution.network = "Changed in the profile";  // a known install keeps its own
    AdjustRig second(dir.path(), profile);
    second.Start();
    EXPECT_EQ(second.adjust.GetAdid(), adid);
    second.clock->Advance(0.5);
    ASSERT_EQ(second.attributions.calls().size(), 1u);
    // The value comes from the first run's record; the changed profile would have given the other
    // name.
    EXPECT_EQ(second.attributions.First().value.network, "Organic");
    EXPECT_EQ(second.adjust.GetAttribution()->adid, adid);
}

TEST(DevAdjustTest, ADeduplicationIdIsRefusedWhileItIsAmongTheLastTenEvenAfterARestart) {
    testsupport::TempDir dir;
    {
        AdjustRig first(dir.path());
        first.Start();
        // Eleven ids, o0 to o10, are one more than is remembered, so o1 to o10 stay and o0 drops
        // out.
        for (int i = 0; i < 11; ++i) first.adjust.TrackEvent(Tracked("buy001", "o" + std::to_string(i)));
        // The rows are not needed here; the call makes the worker handle all eleven before the run
        // ends.
        first.Logged();
    }
    AdjustRig second(dir.path());
    second.Start();
    second.adjust.TrackEvent(Tracked("buy001", "o10"));  // among the last ten
    second.adjust.TrackEvent(Tracked("buy001", "o0"));   // the eleventh back: forgotten
    const auto rows = second.Logged();
    // Eleven rows from the first run and two from this one, so indexes 11 and 12 are the new
    // events.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_NE(rows[11].rejection.find("duplicated deduplication id 'o10'"), std::string::npos);
    EXPECT_TRUE(rows[12].accepted());
}

TEST(DevAdjustTest, OfflineItemsWaitAndWhatARunLeftIsSentByTheNext) {
    testsupport::TempDir dir;
    {
        AdjustRig first(dir.path());
        first.Start();
        first.adjust.SetOfflineMode(true);
        first.adjust.TrackEvent(Tracked("abc123"));
        // Makes the worker take the event before time moves. The 10 seconds that follow are ten
        // times the latency, so it is being offline that holds the event back.
        first.Logged();
        first.clock->Advance(10);
        EXPECT_EQ(first.adjust.undelivered(), 1u);
        EXPECT_EQ(first.successes.calls().size(), 0u);
    }
    AdjustRig second(dir.path());
    // Read before Start: the waiting item is already loaded when the substitute is constructed.
    EXPECT_EQ(second.adjust.undelivered(), 1u);
    second.Start();
    second.Logged();
    second.clock->Advance(1);
    EXPECT_EQ(second.adjust.undelivered(), 0u);
    ASSERT_EQ(second.successes.calls().size(), 1u);
    EXPECT_EQ(second.successes.First().value.eventToken, "abc123");
    // Going back online sends what waited in this run too.
    second.adjust.SetOfflineMode(true);
    second.adjust.TrackEvent(Tracked("abc123"));
    second.Logged();
    second.adjust.SetOfflineMode(false);
    // The worker must have taken the switch to online before the clock is moved past the latency.
    second.Settle();
    second.clock->Advance(second.clock->Now() + 1);
    // One success is the event left by the first run, the other the event tracked in this one.
    EXPECT_EQ(second.successes.calls().size(), 2u);
}

TEST(DevAdjustTest, ADamagedDeviceRecordIsToldAndTheInstallStartsAfresh) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "adjust");
    // The record breaks off in the middle of the object, so it is not valid JSON. It has to be in
    // place before the rig is built over the folder.
    std::ofstream(dir.path() / "adjust" / "device.json") << "{\"adid\": 12, ";
    // Opened before the rig exists, so an error logged during construction is caught as well as
    // one from Start.
    engine::PlatformLog::ScopedCapture capture;
    AdjustRig rig(dir.path());
    rig.Start();
    EXPECT_EQ(rig.adjust.GetAdid().size(), 32u);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "cannot be read; this install starts afresh"));
}

TEST(DevAdjustTest, WhatItWasHandedInTheLastMomentIsLoggedWhenItGoes) {
    testsupport::TempDir dir;
    {
        AdjustRig rig(dir.path());
        rig.Start();
        // There is no settling or flushing on purpose: leaving the scope has to get all 20 events
        // into the file by itself.
        for (int i = 0; i < 20; ++i) rig.adjust.TrackEvent(Tracked("abc123"));
    }
    EXPECT_EQ(outside::EventLogFile(dir.path() / outside::EventLog::kFileName, outside::EventLogFile::Access::Read)
                  .ReadAfter(0)
                  .size(),
              20u);
}

TEST(DevAdjustTest, EventsBeforeTheStartAreRefused) {
    testsupport::TempDir dir;
    AdjustRig rig(dir.path());
    rig.adjust.TrackEvent(Tracked("abc123"));
    // Settling works without a start, and the refused event still gets its row.
    const auto rows = rig.Logged();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rejection, "The SDK is not started");
}

}  // namespace
