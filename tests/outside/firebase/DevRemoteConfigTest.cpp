/*
 * Drives the remote config substitute through fetch, activate and read, with time under the tests'
 * control. A test shapes a profile, wraps it in Config and lets Wait move the driven clock until
 * the callback has come. A fetch alone changes no visible value; Activate makes the fetched values
 * the ones GetValue returns. The last two tests add a data folder that outlives one instance and a
 * loopback HTTP server that takes the place of the built-in template.
 */
#include "outside/firebase/DevRemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "outside/common/Recorded.h"
#include "outside/firebase/DevFirebase.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/ScopedSandbox.h"
#include "support/TempDir.h"

namespace {

using BrenmoorGames::NimbraModule::ValueSource;
using BrenmoorGames::Toolkin::TaskOutcome;

// The parameters cover the ways a server value can be chosen. Cap is 5 in Turkey or Azerbaijan and
// 2 elsewhere. Delay defers to the app's default, but its condition is plainly true, so it comes
// out as 3. Offer depends on a user property. KeepsAppDefault has no server value at all, so the
// app's own default has to show through even after activation.
constexpr const char* kTemplateText = R"({
    "conditions": [{"name": "Gold", "expression": "app.userProperty['tier'] == 'gold'"},
                   {"name": "Turkey", "expression": "device.country in ['TR', 'AZ']"},
                   {"name": "Everyone", "expression": "true"}],
    "parameters": {"Cap": {"defaultValue": {"value": "2"}, "conditionalValues": {"Turkey": {"value": "5"}}},
                   "Delay": {"defaultValue": {"useInAppDefault": true}, "conditionalValues": {"Everyone": {"value": "3"}}},
                   "Offer": {"defaultValue": {"value": "none"}, "conditionalValues": {"Gold": {"value": "vip"}}},
                   "KeepsAppDefault": {"defaultValue": {"useInAppDefault": true}}}})";

outside::FirebaseProfile Profile(std::string country, double latency = 0.01) {
    outside::FirebaseProfile profile;
    profile.remoteConfig.latency = {latency, 0};
    profile.remoteConfig.country = std::move(country);
    return profile;
}

/// A Firebase substitute on a driven clock the test moves.
struct Config {
    explicit Config(outside::FirebaseProfile profile, std::filesystem::path dataFolder = {})
        : clock(outside::OutsideClock::Driven()),
          firebase(std::move(profile), outside::RemoteConfigTemplate::Parse(kTemplateText, "template"),
                   std::mt19937_64(1), clock, std::move(dataFolder), kTemplateText) {}
    outside::DevRemoteConfig& rc() { return firebase.remoteConfig(); }

    /// Calls and moves the clock until the SDK has answered.
    TaskOutcome Wait(const std::function<void(std::function<void(TaskOutcome)>)>& call, double step = 0.05) {
        // The call under test receives the recorder's callback and may answer from another thread,
        // so the result is collected here and read back once it is there.
        outsidetest::Recorded<TaskOutcome> done;
        call(done.Callback());
        // Each pass gives the SDK 1 ms of real time and then moves the driven clock by one step.
        // With the default step of 0.05, 400 passes cover 20 simulated seconds, and a latency of
        // 0.01 falls due at the first advance.
        for (int i = 0; i < 400 && !done.WaitFor(1, std::chrono::milliseconds(1)); ++i) clock->Advance(clock->Now() + step);
        const auto answer = done.First();
        EXPECT_NE(answer.thread, std::this_thread::get_id());
        return answer.value;
    }
    // An expiration of 0 accepts no earlier answer as fresh, though a configured minimum fetch
    // interval can still hold the request back.
    TaskOutcome Fetch(std::uint64_t expirationMs = 0) {
        return Wait([&](auto done) { rc().FetchAsync(expirationMs, done); });
    }
    // Returns whether activation changed anything. Nothing moves the clock here, so the answer
    // must not depend on simulated time.
    bool Activate() {
        outsidetest::Recorded<bool> activated;
        rc().ActivateAsync([&](TaskOutcome, bool changed) { activated.Add(changed); });
        return activated.First().value;
    }

    // Stays above firebase, because members are initialised in declaration order and firebase's
    // constructor is handed this clock.
    std::shared_ptr<outside::OutsideClock> clock;
    outside::DevFirebase firebase;
};

TEST(DevRemoteConfigTest, ValuesAreStaticThenDefaultThenTheActivatedServerValuesForThisDevice) {
    Config turkey(Profile("TR"));
    EXPECT_EQ(turkey.rc().GetValue("Cap").source, ValueSource::StaticValue);
    EXPECT_FALSE(turkey.Wait([&](auto done) {
        turkey.rc().SetDefaultsAsync({{"Cap", std::int64_t{1}}, {"KeepsAppDefault", true}}, done);
    }).faulted);
    EXPECT_EQ(turkey.rc().GetValue("Cap").LongValue(), 1);
    EXPECT_EQ(turkey.rc().GetValue("Cap").source, ValueSource::DefaultValue);

    EXPECT_FALSE(turkey.Fetch().faulted);
    EXPECT_EQ(turkey.rc().GetValue("Cap").source, ValueSource::DefaultValue) << "fetched, not yet active";
    EXPECT_TRUE(turkey.Activate());
    EXPECT_EQ(turkey.rc().GetValue("Cap").text, "5");
    EXPECT_EQ(turkey.rc().GetValue("Cap").source, ValueSource::RemoteValue);
    EXPECT_EQ(turkey.rc().GetValue("Delay").DoubleValue(), 3.0);
    // The server names this parameter but leaves its value to the app, so the default of true set
    // above survives activation with its source unchanged.
    EXPECT_EQ(turkey.rc().GetValue("KeepsAppDefault").BooleanValue(), true);
    EXPECT_EQ(turkey.rc().GetValue("KeepsAppDefault").source, ValueSource::DefaultValue);
    EXPECT_FALSE(turkey.Activate()) << "nothing new to activate";

    Config germany(Profile("DE"));
    germany.Fetch();
    germany.Activate();
    // DE is not in the Turkey condition's list, so the parameter's own default of 2 applies.
    EXPECT_EQ(germany.rc().GetValue("Cap").text, "2");
}

TEST(DevRemoteConfigTest, AnAnalyticsUserPropertyChoosesTheValuesOfTheNextFetch) {
    Config config(Profile("DE"));
    config.Fetch();
    config.Activate();
    EXPECT_EQ(config.rc().GetValue("Offer").text, "none");
    // Set after the first activation, so only the second fetch can see it: the Gold condition then
    // matches and Offer moves from none to vip.
    config.firebase.analytics().SetUserProperty("tier", "gold");
    config.Fetch();
    config.Activate();
    EXPECT_EQ(config.rc().GetValue("Offer").text, "vip");
}

TEST(DevRemoteConfigTest, AFetchInsideTheIntervalIsAnsweredFromTheLastOneAndTooManyRequestsAreThrottled) {
    auto profile = Profile("TR");
    // Two requests are allowed within 60 seconds. The calls below answered from an earlier fetch
    // must not count towards them, or the fetch marked as the second request would already be
    // throttled.
    profile.remoteConfig.throttle = {.maxFetches = 2, .windowSeconds = 60};
    Config config(profile);
    config.Wait([&](auto done) { config.rc().SetConfigSettingsAsync({.minimumFetchIntervalInMilliseconds = 2000}, done); });

    EXPECT_FALSE(config.Fetch(10000).faulted);
    EXPECT_FALSE(config.Fetch(10000).faulted) << "fresh: answered without a request";
    EXPECT_FALSE(config.Fetch(0).faulted) << "the minimum fetch interval still holds";
    // Three seconds outlast the 2000 ms minimum interval, so the next fetch becomes a real
    // request. The same step further down lets a third one through to the throttle.
    config.clock->Advance(config.clock->Now() + 3);
    EXPECT_FALSE(config.Fetch(0).faulted) << "the second request";
    config.clock->Advance(config.clock->Now() + 3);
    auto throttled = config.Fetch(0);
    EXPECT_TRUE(throttled.faulted);
    EXPECT_EQ(throttled.message, outside::DevRemoteConfig::kThrottled);
    EXPECT_TRUE(config.Activate()) << "what the good fetches brought stays";

    config.clock->Advance(config.clock->Now() + 60);
    EXPECT_FALSE(config.Fetch(0).faulted) << "the window has moved on";
}

TEST(DevRemoteConfigTest, AFetchFailsWithTheProfilesFaultOrWhenTheServerIsSlowerThanTheFetchTimeOut) {
    auto failing = Profile("TR");
    failing.remoteConfig.fetchFault = "FetchFailed: Network";
    Config broken(failing);
    auto outcome = broken.Fetch();
    EXPECT_TRUE(outcome.faulted);
    EXPECT_EQ(outcome.message, "FetchFailed: Network");

    Config slow(Profile("TR", 5.0));
    slow.Wait([&](auto done) { slow.rc().SetConfigSettingsAsync({.fetchTimeoutInMilliseconds = 400}, done); });
    // The clock is moved by hand rather than through Wait, to pin the moment: the server needs 5 s
    // and the time-out is 400 ms, so there is silence at 0.3 s and a failure at 0.4 s.
    const double asked = slow.clock->Now();
    outsidetest::Recorded<TaskOutcome> done;
    slow.rc().FetchAsync(0, done.Callback());
    slow.clock->Advance(asked + 0.3);
    EXPECT_FALSE(done.WaitFor(1, std::chrono::milliseconds(20)));
    slow.clock->Advance(asked + 0.4);
    ASSERT_TRUE(done.WaitFor(1));
    EXPECT_EQ(done.First().value.message, "The fetch timed out");
    // A fetch that timed out leaves nothing to activate, and no defaults were set, so Cap still
    // has its static source.
    EXPECT_FALSE(slow.Activate());
    EXPECT_EQ(slow.rc().GetValue("Cap").source, ValueSource::StaticValue);
}

TEST(DevRemoteConfigTest, ALaterStartWithoutTheServerActivatesTheTemplateFetchedLastWithTheSameInstallationId) {
    testsupport::TempDir data;
    std::string installationId;
    {
        // This instance fetches but does not activate, and it is gone before the next one opens
        // the same folder. What the later start activates must therefore come from the stored
        // file.
        Config first(Profile("TR"), data.path());
        installationId = first.rc().device().installationId;
        EXPECT_FALSE(first.Fetch().faulted);
    }
    EXPECT_TRUE(std::filesystem::exists(data.path() / "remote-config" / outside::DevRemoteConfig::kTemplateFile));

    auto offline = Profile("TR");
    offline.remoteConfig.fetchFault = "FetchFailed: Network";
    Config later(offline, data.path());
    EXPECT_EQ(later.rc().device().installationId, installationId);
    EXPECT_TRUE(later.Fetch().faulted);
    EXPECT_TRUE(later.Activate());
    EXPECT_EQ(later.rc().GetValue("Cap").text, "5");
    EXPECT_EQ(later.rc().GetValue("Cap").source, ValueSource::RemoteValue);
}

TEST(DevRemoteConfigTest, UnderTheSandboxTheTemplateIsFetchedOverHttpAndAnUnreadableAnswerFails) {
    testsupport::LoopbackServer server;
    // LevelOrderId does not occur in kTemplateText, so reading 3 proves that the template came
    // over HTTP.
    std::string body = R"({"parameters": {"LevelOrderId": {"defaultValue": {"value": "3"}, "valueType": "NUMBER"}}})";
    server.server().Get("/remote-config.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    server.Start();
    testsupport::ScopedSandbox endpoints(server.Url(""));
    ASSERT_TRUE(endpoints.accepted());
    testsupport::HeadlessWorld world;
    auto profile = Profile("TR");
    profile.remoteConfig.serverUrl = "https://remote.example/remote-config.json";
    Config config(profile);
    EXPECT_EQ(config.rc().ServerAddress(), server.Url("/remote-config.json"));

    // Steps the world instead of the driven clock, because the answer now comes from a real
    // request. The loop allows 600 passes of about a millisecond each.
    auto fetchOverHttp = [&] {
        outsidetest::Recorded<TaskOutcome> done;
        config.rc().FetchAsync(0, done.Callback());
        for (int i = 0; i < 600 && !done.WaitFor(1, std::chrono::milliseconds(1)); ++i) world.Step();
        return done.First().value;
    };
    EXPECT_FALSE(fetchOverHttp().faulted);
    EXPECT_TRUE(config.Activate());
    EXPECT_EQ(config.rc().GetValue("LevelOrderId").LongValue(), 3);

    // The handler holds body by reference, so the next request is served this text.
    body = "{ not a template";
    auto outcome = fetchOverHttp();
    EXPECT_TRUE(outcome.faulted);
    EXPECT_EQ(outcome.message, "FetchFailed: the server sent an unreadable template");
    EXPECT_EQ(config.rc().GetValue("LevelOrderId").LongValue(), 3) << "the active values stay";
}

}  // namespace
