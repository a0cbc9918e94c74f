/*
 * Exercises the ad mediation substitute from start-up through load, show and expiry to the
 * checking of its profiles. The first test runs in real time; the fixture's tests share a driven
 * clock, and Run moves it so that loads, views and expiries fall due at exact moments. Make builds
 * the SDK and subscribes a recorder for each format before a test can load anything, and the tests
 * then compare the recorded event texts in order. The final test works on the packaged JSON
 * profiles and on a deliberately bad one.
 */
#include "outside/max/DevMediationSdk.h"

#include <gtest/gtest.h>

#include <fstream>

#include "outside/common/Recorded.h"
#include "outside/max/MediationRecorder.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

using namespace BrenmoorGames::TovaloModule;
using outside::DevMediationSdk;

TEST(DevMediationSdkTest, InitializingAnswersTheProfilesConfigurationOnceOnTheSdkThreadAfterItsLatency) {
    // No clock is passed here, so the latency of 0.03 s passes in real time and is measured with
    // steady_clock below.
    outside::DevMediationSdk sdk({.latency = {0.03, 0},
                                  .initSuccess = false,
                                  .consentDialogState = ConsentDialogState::Applies,
                                  .countryCode = "TR"},
                                 std::mt19937_64(1));
    outsidetest::Recorded<SdkConfiguration> initialized;
    sdk.SubscribeSdkInitialized(initialized.Callback());
    EXPECT_FALSE(sdk.IsInitialized());
    // Until the start has been answered the configuration is an empty one, not a preview of the
    // profile.
    EXPECT_EQ(sdk.GetSdkConfiguration().countryCode, "");

    const auto asked = std::chrono::steady_clock::now();
    sdk.InitializeSdk();
    sdk.InitializeSdk();  // the SDK starts once
    const auto call = initialized.First();
    EXPECT_NE(call.thread, std::this_thread::get_id());
    EXPECT_GE(outsidetest::SecondsAfter(asked, call), 0.03);
    EXPECT_FALSE(call.value.isSuccessfullyInitialized);
    EXPECT_EQ(call.value.consentDialogState, ConsentDialogState::Applies);
    EXPECT_EQ(call.value.countryCode, "TR");
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.GetSdkConfiguration().countryCode, "TR");
    // Waiting 60 ms, twice the latency, leaves room for a second answer to show up if the repeated
    // InitializeSdk had started anything.
    EXPECT_FALSE(initialized.WaitFor(2, std::chrono::milliseconds(60)));

    sdk.ShowMediationDebugger();
    EXPECT_EQ(sdk.mediationDebuggerShows(), 1);
}

// A substitute on a driven clock: loads answer after 1 s, ads play 5 s and keep 100 s.
class DevMediationSdkFormatsTest : public ::testing::Test {
protected:
    // Sets the timing that the fixture's tests rely on. A test that needs something else starts
    // from this profile and changes single fields.
    static DevMediationSdk::Profile Filling() {
        DevMediationSdk::Profile profile;
        profile.defaultUnit.loadLatency = {1, 0};
        profile.defaultUnit.viewSeconds = 5;
        profile.defaultUnit.expirySeconds = 100;
        return profile;
    }
    // The same seed gives the same random draws. The clock is shared by successive SDKs and keeps
    // its time, so the tests move it by relative steps through Run.
    DevMediationSdk& Make(DevMediationSdk::Profile profile = Filling(), std::uint64_t seed = 1) {
        sdk_ = std::make_unique<DevMediationSdk>(std::move(profile), std::mt19937_64(seed), clock_);
        sdk_->Subscribe(FullScreenFormat::Interstitial, inter_.Callbacks());
        sdk_->Subscribe(FullScreenFormat::Rewarded, rewarded_.Callbacks());
        sdk_->Subscribe(FullScreenFormat::AppOpen, appOpen_.Callbacks());
        return *sdk_;
    }
    /// Moves the SDK's clock on and returns once its thread has run what fell due.
    void Run(double seconds) { clock_->Advance(clock_->Now() + seconds); }
    // AppOpen leaves the switch and shares the final return, so the function returns a recorder on
    // every path.
    maxtest::MediationRecorder& Of(FullScreenFormat format) {
        switch (format) {
        case FullScreenFormat::Interstitial: return inter_;
        case FullScreenFormat::Rewarded: return rewarded_;
        case FullScreenFormat::AppOpen: break;
        }
        return appOpen_;
    }
    // One second is exactly the latency set in Filling. A unit with a profile entry of its own
    // needs the same latency, or its answer has not arrived when this returns.
    void LoadAndWait(FullScreenFormat format, const std::string& unit) {
        sdk_->Load(format, unit);
        Run(1);
    }

    std::shared_ptr<outside::OutsideClock> clock_ = outside::OutsideClock::Driven();
    // The recorders belong to the fixture rather than to the SDK, so what they heard can still be
    // read after sdk_ has been reset or replaced.
    maxtest::MediationRecorder inter_, rewarded_, appOpen_;
    std::unique_ptr<DevMediationSdk> sdk_;  // after what its thread calls into
};

TEST_F(DevMediationSdkFormatsTest, EachFormatCallsBackInTheRealOrderOnTheSdkThreadToItsOwnSubscribersOnly) {
    const struct {
        FullScreenFormat format;
        std::vector<std::string> events;
    } cases[] = {
        {FullScreenFormat::Interstitial, {"loaded u1", "displayed u1", "revenue u1", "hidden u1"}},
        {FullScreenFormat::Rewarded, {"loaded u1", "displayed u1", "revenue u1", "reward 1", "hidden u1"}},
        {FullScreenFormat::AppOpen, {"loaded u1", "displayed u1", "revenue u1", "hidden u1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        DevMediationSdk& sdk = Make();
        maxtest::MediationRecorder second;
        sdk.Subscribe(c.format, second.Callbacks());
        sdk.Load(c.format, "u1");
        // The two steps straddle the latency of 1 s: nothing at 0.9 s, loaded by 1.1 s.
        Run(0.9);
        EXPECT_TRUE(Of(c.format).events().empty()) << "answers after its latency";
        Run(0.2);
        EXPECT_TRUE(sdk.IsReady(c.format, "u1"));
        sdk.Show(c.format, "u1", "level_end", R"({"app_version":"1.0"})");
        // Again just short of a limit, here the view time of 5 s. Display and revenue arrive at
        // the start of the view, while the reward and the hiding wait for its end, which the next
        // 0.2 s brings.
        Run(4.9);
        EXPECT_EQ(Of(c.format).events().back(), "revenue u1") << "still on screen before its view time";
        Run(0.2);

        std::vector<std::string> expected = c.events;
        // The recorder writes the unit after the reward's amount, so the fourth entry of the table
        // is completed here.
        if (c.format == FullScreenFormat::Rewarded) expected[3] = "reward 1 u1";
        EXPECT_EQ(Of(c.format).events(), expected);
        EXPECT_EQ(second.events(), expected) << "every subscriber of the format hears it";
        // The recorder collects the distinct threads it was called on. There must be exactly one,
        // and it must not be the test's own.
        ASSERT_EQ(Of(c.format).threads().size(), 1u);
        EXPECT_NE(*Of(c.format).threads().begin(), std::this_thread::get_id());
        EXPECT_EQ(Of(c.format).infos().back().placement, "level_end");
        EXPECT_FALSE(sdk.IsReady(c.format, "u1")) << "an ad is shown once";
        for (auto format : {FullScreenFormat::Interstitial, FullScreenFormat::Rewarded, FullScreenFormat::AppOpen})
            if (format != c.format) {
                EXPECT_TRUE(Of(format).events().empty());
            }
        // The SDK goes first: its thread must not call into second, which dies with this pass of
        // the loop, nor add to recorders that are about to be cleared for the next format.
        sdk_.reset();
        for (auto format : {FullScreenFormat::Interstitial, FullScreenFormat::Rewarded, FullScreenFormat::AppOpen})
            Of(format).Clear();
    }
}

TEST_F(DevMediationSdkFormatsTest, FillsFollowTheUnitsFillRateAndReplayWithTheSameSeed) {
    DevMediationSdk::Profile profile = Filling();
    profile.defaultUnit.fillRate = 0.5;
    profile.defaultUnit.ecpmMin = 3;
    profile.defaultUnit.ecpmMax = 4;
    profile.defaultUnit.currency = "EUR";
    profile.defaultUnit.usdPerCurrencyUnit = 1.5;
    profile.defaultUnit.networks = {"Alpha", "Beta"};
    // Naming a unit creates a separate entry that takes nothing from defaultUnit. That is why the
    // latency is set again for both units; otherwise LoadAndWait's single second might not match
    // it.
    profile.units["never"].fillRate = 0;
    profile.units["never"].noFillErrorCode = -1000;
    profile.units["never"].loadLatency = {1, 0};
    profile.units["always"].fillRate = 1;
    profile.units["always"].loadLatency = {1, 0};
    profile.units["always"].networks = {"Gamma"};

    // Plays 24 rounds on a fresh SDK and returns what the recorder heard. Everything that draws
    // random numbers happens in the same order on each call, so two calls with one seed can be
    // compared directly.
    auto outcomes = [&](std::uint64_t seed) {
        DevMediationSdk& sdk = Make(profile, seed);
        for (int i = 0; i < 24; ++i) {
            LoadAndWait(FullScreenFormat::Interstitial, "any");
            // A filled ad is shown and run past its 5 s view before the next round. Left loaded,
            // the unit would just answer loaded again and the next round would not test a new
            // fill.
            if (sdk.IsReady(FullScreenFormat::Interstitial, "any")) {
                sdk.Show(FullScreenFormat::Interstitial, "any", std::nullopt, "{}");
                Run(6);
            }
            LoadAndWait(FullScreenFormat::Interstitial, "never");
            LoadAndWait(FullScreenFormat::Interstitial, "always");
            sdk.Show(FullScreenFormat::Interstitial, "always", std::nullopt, "{}");
            Run(6);
        }
        // These are copies, so they survive the Clear below, which readies the recorder for the
        // next seed.
        auto events = inter_.events();
        auto infos = inter_.infos();
        sdk_.reset();
        inter_.Clear();
        return std::pair(events, infos);
    };
    const auto [events, infos] = outcomes(7);
    int anyFilled = 0, anyFailed = 0;
    // Relies on the recorder storing one info per event, so that the same index reads both lists.
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i] == "loaded any") {
            ++anyFilled;
            // Revenue is per single impression while eCPM is per thousand, and the currency is
            // converted at 1.5: the range 3 to 4 becomes 0.0045 to 0.006 dollars.
            const double revenue = infos[i].revenue;
            EXPECT_GE(revenue, 3 * 1.5 / 1000) << "eCPM from the range, in US dollars";
            EXPECT_LE(revenue, 4 * 1.5 / 1000);
            EXPECT_TRUE(infos[i].networkName == "Alpha" || infos[i].networkName == "Beta") << infos[i].networkName;
        }
        if (events[i] == "load failed 204 any") ++anyFailed;
        EXPECT_NE(events[i], "loaded never");
        EXPECT_NE(events[i], "load failed 204 always");
        if (events[i] == "loaded always") {
            EXPECT_EQ(infos[i].networkName, "Gamma") << "a listed unit has its own networks";
        }
    }
    // One answer for each of the 24 loads. The lower bounds that follow are loose next to the 12
    // expected at a fill rate of 0.5, and the fixed seed keeps the outcome from varying between
    // runs.
    EXPECT_EQ(anyFilled + anyFailed, 24);
    EXPECT_GT(anyFilled, 3);
    EXPECT_GT(anyFailed, 3);
    // The unit's own error code replaces the 204 seen for the default unit.
    EXPECT_EQ(std::ranges::count(events, std::string("load failed -1000 never")), 24);
    EXPECT_EQ(std::ranges::count(events, std::string("hidden always")), 24);

    const auto [replayed, replayedInfos] = outcomes(7);
    EXPECT_EQ(replayed, events) << "the same seed replays the same fills";
    ASSERT_EQ(replayedInfos.size(), infos.size());
    for (std::size_t i = 0; i < infos.size(); ++i) EXPECT_EQ(replayedInfos[i].ToString(), infos[i].ToString());
    EXPECT_NE(outcomes(8).first, events) << "another seed, other fills";
}

TEST_F(DevMediationSdkFormatsTest, ALoadedAdExpiresAfterTheUnitsTimeAndCannotBeShownThen) {
    DevMediationSdk& sdk = Make();
    LoadAndWait(FullScreenFormat::Interstitial, "u1");
    Run(99);
    EXPECT_TRUE(sdk.IsReady(FullScreenFormat::Interstitial, "u1"));
    // The ad's age goes from 99 s to 100.5 s, across the expiry of 100 s.
    Run(1.5);
    EXPECT_FALSE(sdk.IsReady(FullScreenFormat::Interstitial, "u1"));
    sdk.Show(FullScreenFormat::Interstitial, "u1", std::nullopt, "{}");
    // Ten seconds would be enough for a whole view, so a wrongly displayed ad would also leave its
    // displayed and hidden events in the list.
    Run(10);
    EXPECT_EQ(inter_.events(), (std::vector<std::string>{"loaded u1", "display failed -24 u1"}));

    inter_.Clear();
    LoadAndWait(FullScreenFormat::Interstitial, "u1");
    EXPECT_EQ(inter_.events(), std::vector<std::string>{"loaded u1"}) << "an expired unit loads afresh";
}

TEST_F(DevMediationSdkFormatsTest, ShowsThatCannotGoOnFailToDisplayWithTheirCodeAndNeverHide) {
    DevMediationSdk::Profile profile = Filling();
    // Copies the default unit first, so that this one loads and fills as usual and fails at the
    // display alone.
    profile.units["broken"] = profile.defaultUnit;
    profile.units["broken"].displayFailureRate = 1;
    profile.units["broken"].displayFailureErrorCode = -4205;
    DevMediationSdk& sdk = Make(profile);

    sdk.Show(FullScreenFormat::Interstitial, "never-loaded", std::nullopt, "{}");
    LoadAndWait(FullScreenFormat::Interstitial, "broken");
    sdk.Show(FullScreenFormat::Interstitial, "broken", std::nullopt, "{}");
    // Moves no time, yet still lets the SDK's thread run what is already due; a failed show needs
    // no latency.
    Run(0);
    EXPECT_FALSE(sdk.IsReady(FullScreenFormat::Interstitial, "broken")) << "a failed show uses the ad up";

    LoadAndWait(FullScreenFormat::Interstitial, "a");
    LoadAndWait(FullScreenFormat::Rewarded, "b");
    sdk.Show(FullScreenFormat::Interstitial, "a", std::nullopt, "{}");
    // The ad for a is on screen at this moment, so the show of b is refused with -23. That differs
    // from -24, which stands for no ad being ready. The refusal does not use b up.
    sdk.Show(FullScreenFormat::Rewarded, "b", std::nullopt, "{}");
    Run(6);
    EXPECT_TRUE(sdk.IsReady(FullScreenFormat::Rewarded, "b")) << "refused while another ad was up, it stays loaded";

    EXPECT_EQ(inter_.events(), (std::vector<std::string>{"display failed -24 never-loaded", "loaded broken",
                                                         "display failed -4205 broken", "loaded a", "displayed a",
                                                         "revenue a", "hidden a"}));
    EXPECT_EQ(rewarded_.events(), (std::vector<std::string>{"loaded b", "display failed -23 b"}));
}

TEST_F(DevMediationSdkFormatsTest, ALoadWhileLoadingIsAnsweredOnceAndALoadedUnitAnswersLoadedAgain) {
    DevMediationSdk& sdk = Make();
    sdk.Load(FullScreenFormat::Interstitial, "u1");
    sdk.Load(FullScreenFormat::Interstitial, "u1");
    Run(1);
    EXPECT_EQ(inter_.events(), std::vector<std::string>{"loaded u1"});
    const std::string creative = inter_.infos().back().creativeIdentifier;
    sdk.Load(FullScreenFormat::Interstitial, "u1");
    // A unit that already holds an ad answers without the load latency, so no time has to pass.
    Run(0);
    EXPECT_EQ(inter_.events(), (std::vector<std::string>{"loaded u1", "loaded u1"}));
    EXPECT_EQ(inter_.infos().back().creativeIdentifier, creative) << "the same ad, not a new one";
}

TEST_F(DevMediationSdkFormatsTest, SubscribersMayUnsubscribeThemselvesAndOthersDuringACallback) {
    DevMediationSdk& sdk = Make();
    std::vector<std::string> heard;
    // The callback captures both ids by reference, because they are known only after subscribing.
    // They have to be filled in before the load that fires it.
    BrenmoorGames::Toolkin::SubscriptionId selfId = 0, otherId = 0;
    MediationSdk::FullScreenCallbacks leaving;
    leaving.onLoaded = [&](const std::string& unit, const AdInfo&) {
        heard.push_back("loaded " + unit);
        sdk.Unsubscribe(otherId);
        sdk.Unsubscribe(selfId);
    };
    leaving.onDisplayed = [&](const std::string& unit, const AdInfo&) { heard.push_back("displayed " + unit); };
    selfId = sdk.Subscribe(FullScreenFormat::Interstitial, leaving);
    // Subscribed after the leaving one: its turn in the first delivery comes after its removal.
    maxtest::MediationRecorder other, staying;
    otherId = sdk.Subscribe(FullScreenFormat::Interstitial, other.Callbacks());
    sdk.Subscribe(FullScreenFormat::Interstitial, staying.Callbacks());

    LoadAndWait(FullScreenFormat::Interstitial, "u1");
    sdk.Show(FullScreenFormat::Interstitial, "u1", std::nullopt, "{}");
    Run(6);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded u1"});
    EXPECT_TRUE(other.events().empty()) << "removed during the first callback, before its turn";
    EXPECT_EQ(staying.events(), (std::vector<std::string>{"loaded u1", "displayed u1", "revenue u1", "hidden u1"}));
    // inter_ subscribed before the leaving one and staying after it. Both hear the full sequence,
    // so removals during delivery neither skip nor repeat a neighbour.
    EXPECT_EQ(inter_.events(), staying.events());
}

TEST(DevMediationSdkProfileTest, PackagedProfilesLoadAndBadUnitValuesAreNamed) {
    const engine::Resources resources(testsupport::PackagedAssets());
    // The empty entry stands for the packaged profile without an overlay and becomes an empty path
    // below.
    for (const char* overlay : {"", "MaxNoFill", "MaxSlow", "MaxFailing", "MaxTwoInterstitials", "MaxHighEcpm"}) {
        SCOPED_TRACE(overlay);
        const std::filesystem::path file =
            *overlay ? testsupport::PackagedAssets() / "Config/Outside/Testers" / (std::string(overlay) + ".json")
                     : std::filesystem::path{};
        const outside::OutsideProfiles profiles(resources, file, outside::OutsideSeed(1));
        EXPECT_NO_THROW(DevMediationSdk{profiles});
    }
    const auto noFill = outside::OutsideProfiles(resources, testsupport::PackagedAssets() / "Config/Outside/Testers/MaxNoFill.json",
                                                 outside::OutsideSeed(1))
                            .Read<DevMediationSdk::Profile>("Max");
    EXPECT_EQ(noFill.UnitProfile("any-unit").fillRate, 0);
    EXPECT_EQ(noFill.UnitProfile("any-unit").ecpmMax, 12) << "the overlay changes only what it names";
    // The two packaged interstitial units pay in ranges apart, so a show shows which one won.
    const auto two = outside::OutsideProfiles(resources,
                                              testsupport::PackagedAssets() / "Config/Outside/Testers/MaxTwoInterstitials.json",
                                              outside::OutsideSeed(1))
                         .Read<DevMediationSdk::Profile>("Max");
    EXPECT_LT(two.UnitProfile("wrapling-interstitial-fast").ecpmMax, two.UnitProfile("wrapling-interstitial").ecpmMin);

    testsupport::TempDir dir;
    const auto bad = dir.path() / "bad.json";
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read. It holds three faults: a fill rate above 1, an empty network list, and a minimum eCPM
    // of 9 over a maximum of 1.
    std::ofstream(bad) << R"({"Max": {"units": {"inter-1": {"fillRate": 1.5, "networks": []}}, "defaultUnit": {"ecpmMin": 9, "ecpmMax": 1}}})";
    const outside::OutsideProfiles badProfiles(resources, bad, outside::OutsideSeed(1));
    // Caught by hand instead of with EXPECT_THROW, because the message matters: one exception must
    // name all three faults, so the check cannot stop at the first.
    try {
        DevMediationSdk sdk(badProfiles);
        ADD_FAILURE() << "a bad profile was accepted";
    } catch (const outside::ProfileError& e) {
        const std::string text = e.what();
        for (const char* expected : {"units.inter-1.fillRate", "units.inter-1.networks", "defaultUnit.ecpmMin, ecpmMax"})
            EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
}

}  // namespace
