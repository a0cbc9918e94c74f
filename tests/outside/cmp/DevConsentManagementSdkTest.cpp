/*
 * Drives the development substitute for the consent SDK through its profile: the debug geography
 * decides whether consent is needed, the interaction decides the answer, and the latencies decide
 * when callbacks arrive. A driven clock stands in for waiting, and Recorded collects each callback
 * with its thread. The first tests use the substitute without a folder; KeptAnswerTest gives it
 * one and shows how a stored answer is reused, expires or is set aside when damaged.
 */
#include "outside/cmp/DevConsentManagementSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "outside/common/Recorded.h"
#include "support/TempDir.h"

namespace {
using namespace BrenmoorGames::ConsentModule;
using outside::DevConsentManagementSdk;
using Geography = DevConsentManagementSdk::DebugGeography;

DevConsentManagementSdk::Profile CmpProfile(Geography geography, CmpInteraction interaction = CmpInteraction::AcceptAll) {
    DevConsentManagementSdk::Profile profile;
    // Initialization takes 0.5 seconds and a layer 2 seconds; the Advance calls in the tests are
    // chosen around these two values.
    profile.latency = {0.5, 0};
    profile.layerLatency = {2, 0};
    profile.debugGeography = geography;
    profile.interaction = interaction;
    // The last value of each purpose is what a Granular answer reports for it: ads refused,
    // analytics granted. AcceptAll and DenyAll override it for both.
    profile.purposes = {{"ads", "Advertising", false}, {"analytics", "Analytics", true}};
    return profile;
}

TEST(DevConsentManagementSdkTest, DebugGeographyDecidesWhetherConsentMustBeCollectedAfterTheLatencyOnTheSdkThread) {
    const struct {
        Geography geography;
        bool collect;
    } cases[] = {{Geography::EEA, true}, {Geography::Unknown, true}, {Geography::NotEEA, false}};
    // An unknown geography is treated like the EEA, so only NotEEA lets the game go on without
    // asking.
    for (const auto& c : cases) {
        auto clock = outside::OutsideClock::Driven();
        DevConsentManagementSdk cmp(CmpProfile(c.geography), std::mt19937_64(1), clock);
        outsidetest::Recorded<bool> ready;
        cmp.Initialize([&](CmpStatus status) { ready.Add(status.shouldCollectConsent); },
                       [](std::string) { ADD_FAILURE() << "the profile succeeds"; });
        // 0.4 seconds is short of the 0.5 second latency; the next step brings the total to 0.9
        // and the answer arrives.
        clock->Advance(0.4);
        EXPECT_TRUE(ready.calls().empty()) << "answers only after its latency";
        clock->Advance(0.5);
        ASSERT_EQ(ready.calls().size(), 1u);
        EXPECT_EQ(ready.calls()[0].value, c.collect) << ToString(c.geography);
        // Callbacks run on the SDK's own thread and not on the caller's, so code that touches game
        // state from them has to hand the work over first.
        EXPECT_NE(ready.calls()[0].thread, std::this_thread::get_id());
    }
}

TEST(DevConsentManagementSdkTest, FailingProfileCallsTheErrorCallbackWithItsMessage) {
    auto clock = outside::OutsideClock::Driven();
    auto profile = CmpProfile(Geography::EEA);
    profile.initSuccess = false;
    DevConsentManagementSdk cmp(profile, std::mt19937_64(1), clock);
    outsidetest::Recorded<std::string> errors;
    // Exactly one of the two callbacks may run, so the success callback fails the test if it is
    // called.
    cmp.Initialize([](CmpStatus) { ADD_FAILURE() << "the profile fails"; }, errors.Callback());
    clock->Advance(1);
    ASSERT_EQ(errors.calls().size(), 1u);
    EXPECT_EQ(errors.calls()[0].value, profile.initError);
}

TEST(DevConsentManagementSdkTest, LayerClosesAfterItsLatencyWithTheProfilesInteractionForEveryPurpose) {
    const struct {
        CmpInteraction interaction;
        bool ads, analytics;
    } cases[] = {{CmpInteraction::AcceptAll, true, true},
                 {CmpInteraction::DenyAll, false, false},
                 {CmpInteraction::Granular, false, true}};
    for (const auto& c : cases) {
        auto clock = outside::OutsideClock::Driven();
        DevConsentManagementSdk cmp(CmpProfile(Geography::EEA, c.interaction), std::mt19937_64(1), clock);
        outsidetest::Recorded<std::optional<CmpUserResponse>> dismissed;
        cmp.ShowFirstLayer(CmpLayout::PopupCenter, dismissed.Callback());
        // At 1.9 seconds the layer is still open; the second step reaches 3.9, past its 2 seconds.
        clock->Advance(1.9);
        EXPECT_TRUE(dismissed.calls().empty());
        clock->Advance(2);
        ASSERT_EQ(dismissed.calls().size(), 1u);
        const auto response = dismissed.calls()[0].value;
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->interaction, c.interaction);
        // The response lists one consent per purpose in the profile's order, which is why the
        // index is enough to tell ads from analytics.
        ASSERT_EQ(response->consents.size(), 2u);
        EXPECT_EQ(response->consents[0].templateId, "ads");
        EXPECT_EQ(response->consents[0].status, c.ads) << ToString(c.interaction);
        EXPECT_EQ(response->consents[1].status, c.analytics) << ToString(c.interaction);
    }
}

TEST(DevConsentManagementSdkTest, SecondLayerCanCloseWithoutAResponse) {
    auto clock = outside::OutsideClock::Driven();
    auto profile = CmpProfile(Geography::EEA);
    profile.dismissWithoutResponse = true;
    DevConsentManagementSdk cmp(profile, std::mt19937_64(1), clock);
    outsidetest::Recorded<std::optional<CmpUserResponse>> dismissed;
    cmp.ShowSecondLayer(true, dismissed.Callback());
    clock->Advance(2);
    ASSERT_EQ(dismissed.calls().size(), 1u);
    // Closing without an answer still calls back once, with an empty optional, so a caller waiting
    // for the layer is not left hanging.
    EXPECT_FALSE(dismissed.calls()[0].value.has_value());
}

}  // namespace

// The kept answer across launches: each launch is a fresh substitute on the same data folder.
class KeptAnswerTest : public ::testing::Test {
protected:
    /// Whether this launch's substitute says consent must be collected.
    bool Launch(DevConsentManagementSdk::Profile profile) {
        // Each launch has its own clock and substitute; only the files in folder_ carry over, as
        // they would between two runs of the game.
        auto clock = outside::OutsideClock::Driven();
        DevConsentManagementSdk cmp(std::move(profile), std::mt19937_64(1), clock, folder_.path());
        outsidetest::Recorded<bool> ready;
        cmp.Initialize([&](CmpStatus status) { ready.Add(status.shouldCollectConsent); }, [](std::string) {});
        // One second is past the 0.5 second latency, so the answer to Initialize is in before it
        // is read.
        clock->Advance(1);
        EXPECT_EQ(ready.calls().size(), 1u);
        // The expectation above does not stop the function, so the emptiness check keeps the index
        // valid when no call came.
        const bool collect = !ready.calls().empty() && ready.calls()[0].value;
        // A launch that has to ask also answers: it shows the first layer and waits 4 seconds,
        // past the layer's 2, so the answer is on disk when Launch returns.
        if (collect) {
            outsidetest::Recorded<std::optional<CmpUserResponse>> dismissed;
            cmp.ShowFirstLayer(CmpLayout::PopupCenter, dismissed.Callback());
            clock->Advance(4);
            EXPECT_EQ(dismissed.calls().size(), 1u);
        }
        return collect;
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a launch reads it.
    void WriteAnswer(const std::string& text) { std::ofstream(File()) << text; }
    std::filesystem::path File() const { return folder_.path() / outside::CmpAnswerStore::kFileName; }
    nlohmann::json Kept() const {
        std::ifstream in(File());
        // With exceptions turned off, unreadable text gives a discarded value instead of throwing.
        return nlohmann::json::parse(in, nullptr, false);
    }

    testsupport::TempDir folder_;
};

TEST_F(KeptAnswerTest, AnsweredFirstLayerIsKeptWithItsTimeAndNotAskedAgain) {
    EXPECT_TRUE(Launch(CmpProfile(Geography::EEA, CmpInteraction::Granular)));
    const nlohmann::json kept = Kept();
    EXPECT_EQ(kept["interaction"], "Granular");
    EXPECT_EQ(kept["consents"], (nlohmann::json{{"ads", false}, {"analytics", true}}));
    EXPECT_EQ(kept["consentVersion"], 1);
    const auto answeredAt = outside::ParseUtc(kept["answeredAt"].get<std::string>());
    ASSERT_TRUE(answeredAt.has_value());
    // The time is taken from the system clock and not from the driven one, so it is compared with
    // now, leaving a minute for a slow run.
    EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - *answeredAt), std::chrono::minutes(1));
    EXPECT_FALSE(Launch(CmpProfile(Geography::EEA))) << "the kept answer stands";
    EXPECT_FALSE(Launch(CmpProfile(Geography::EEA))) << "and keeps standing";
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".new")) << "no half-written file is left";
}

TEST_F(KeptAnswerTest, ProfileAsksAgainForAStaleAnswerANewVersionOrAlwaysAsk) {
    // Ages are counted back from the real present, so the cases do not grow stale as the calendar
    // moves on.
    const auto daysAgo = [](int days) {
        return outside::FormatUtc(std::chrono::system_clock::now() - std::chrono::hours(24) * days);
    };
    const struct {
        const char* name;
        std::string answeredAt;
        int validityDays, consentVersion;
        bool alwaysAsk, asks;
    } cases[] = {
        {"a year old by the default validity", daysAgo(364), 365, 1, false, false},
        {"older than the default validity", daysAgo(366), 365, 1, false, true},
        {"older than a short validity", daysAgo(31), 30, 1, false, true},
        {"consent version raised", daysAgo(1), 365, 2, false, true},
        {"testers' alwaysAsk", daysAgo(1), 365, 1, true, true},
    };
    // Each case overwrites the file with an answer of version 1. With a validity of 365 days, 364
    // days still stand and 366 do not; with 30 days, 31 are too many. A version raised to 2 asks
    // again even though the answer is a day old.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAnswer(nlohmann::json{{"interaction", "AcceptAll"},
                                   {"consents", {{"ads", true}}},
                                   {"answeredAt", c.answeredAt},
                                   {"consentVersion", 1}}
                        .dump());
        auto profile = CmpProfile(Geography::EEA);
        profile.validityDays = c.validityDays;
        profile.consentVersion = c.consentVersion;
        profile.alwaysAsk = c.alwaysAsk;
        EXPECT_EQ(Launch(profile), c.asks);
        if (c.asks) {
            EXPECT_EQ(Kept()["consentVersion"], c.consentVersion) << "the new answer replaced the old";
        }
    }
}

TEST_F(KeptAnswerTest, DamagedFileIsSetAsideAndCountsAsNoAnswer) {
    // Three kinds of damage: JSON cut off in the middle, valid JSON that is not an object, and an
    // object whose time cannot be read.
    for (const char* damaged : {"{\"interaction\": \"AcceptAll\", \"answ", "[1, 2]",
                                "{\"interaction\": \"AcceptAll\", \"consents\": {}, \"answeredAt\": \"yesterday\"}"}) {
        SCOPED_TRACE(damaged);
        // Empties the folder first, so that a file set aside by the previous case is not counted
        // in this one.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) std::filesystem::remove(entry.path());
        WriteAnswer(damaged);
        EXPECT_TRUE(Launch(CmpProfile(Geography::EEA)));
        int setAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            setAside += entry.path().filename().string().starts_with(std::string(outside::CmpAnswerStore::kFileName) + ".damaged-");
        EXPECT_EQ(setAside, 1) << "kept for a look";
        EXPECT_EQ(Kept()["interaction"], "AcceptAll") << "the new answer is kept";
    }
}

TEST_F(KeptAnswerTest, OutsideTheEeaNothingIsAskedAndNothingKept) {
    // No layer is shown here, and the file is written only for an answer, so the folder stays
    // without one.
    EXPECT_FALSE(Launch(CmpProfile(Geography::NotEEA)));
    EXPECT_FALSE(std::filesystem::exists(File()));
}
