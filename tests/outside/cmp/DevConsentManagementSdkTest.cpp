/*
 * Checks the consent substitute with no world to draw dialogs in, where the profile alone decides
 * the answers. Each test builds a profile, puts the SDK on a driven clock, makes one request and
 * advances to or past the latency before reading what was recorded. Initialize answers after
 * latency through either its ready or its error callback, while the layers answer after
 * layerLatency with an optional response.
 */
#include "outside/cmp/DevConsentManagementSdk.h"

#include <gtest/gtest.h>

#include <optional>

#include "outside/common/Recorded.h"

namespace {
using namespace BrenmoorGames::ConsentModule;
using outside::DevConsentManagementSdk;
using Geography = DevConsentManagementSdk::DebugGeography;

DevConsentManagementSdk::Profile CmpProfile(Geography geography, CmpInteraction interaction = CmpInteraction::AcceptAll) {
    DevConsentManagementSdk::Profile profile;
    // The second number of a latency is the random extra on top of the first; zero makes the due
    // times exactly 0.5 s and 2 s, and the clock readings in the tests are chosen around them.
    profile.latency = {0.5, 0};
    profile.layerLatency = {2, 0};
    profile.debugGeography = geography;
    profile.interaction = interaction;
    profile.purposes = {{"ads", "Advertising", false}, {"analytics", "Analytics", true}};
    return profile;
}

TEST(DevConsentManagementSdkTest, DebugGeographyDecidesWhetherConsentMustBeCollectedAfterTheLatencyOnTheSdkThread) {
    const struct {
        Geography geography;
        bool collect;
    } cases[] = {{Geography::EEA, true}, {Geography::Unknown, true}, {Geography::NotEEA, false}};
    // An unknown geography counts as one where consent is needed; of the three cases only NotEEA
    // goes without.
    for (const auto& c : cases) {
        auto clock = outside::OutsideClock::Driven();
        DevConsentManagementSdk cmp(CmpProfile(c.geography), std::mt19937_64(1), clock);
        outsidetest::Recorded<bool> ready;
        cmp.Initialize([&](CmpStatus status) { ready.Add(status.shouldCollectConsent); },
                       [](std::string) { ADD_FAILURE() << "the profile succeeds"; });
        clock->Advance(0.4);
        EXPECT_TRUE(ready.calls().empty()) << "answers only after its latency";
        // Advance takes a point in time, not a step: the clock goes from 0.4 to 0.5, and a task
        // due at exactly that time already runs.
        clock->Advance(0.5);
        ASSERT_EQ(ready.calls().size(), 1u);
        EXPECT_EQ(ready.calls()[0].value, c.collect) << ToString(c.geography);
        EXPECT_NE(ready.calls()[0].thread, std::this_thread::get_id());
    }
}

TEST(DevConsentManagementSdkTest, FailingProfileCallsTheErrorCallbackWithItsMessage) {
    auto clock = outside::OutsideClock::Driven();
    auto profile = CmpProfile(Geography::EEA);
    profile.initSuccess = false;
    DevConsentManagementSdk cmp(profile, std::mt19937_64(1), clock);
    outsidetest::Recorded<std::string> errors;
    // The ready callback fails the test, so a failing start may not report success as well.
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
    // AcceptAll and DenyAll override the defaults of both purposes, while Granular keeps them: ads
    // stays false and analytics true.
    for (const auto& c : cases) {
        auto clock = outside::OutsideClock::Driven();
        DevConsentManagementSdk cmp(CmpProfile(Geography::EEA, c.interaction), std::mt19937_64(1), clock);
        outsidetest::Recorded<std::optional<CmpUserResponse>> dismissed;
        cmp.ShowFirstLayer(CmpLayout::PopupCenter, dismissed.Callback());
        clock->Advance(1.9);
        EXPECT_TRUE(dismissed.calls().empty());
        clock->Advance(2);
        ASSERT_EQ(dismissed.calls().size(), 1u);
        const auto response = dismissed.calls()[0].value;
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->interaction, c.interaction);
        ASSERT_EQ(response->consents.size(), 2u);
        EXPECT_EQ(response->consents[0].templateId, "ads");
        EXPECT_EQ(response->consents[0].status, c.ads) << ToString(c.interaction);
        EXPECT_EQ(response->consents[1].status, c.analytics) << ToString(c.interaction);
    }
}

TEST(DevConsentManagementSdkTest, SecondLayerCanCloseWithoutAResponse) {
    auto clock = outside::OutsideClock::Driven();
    auto profile = CmpProfile(Geography::EEA);
    // This wins over the profile's interaction, which is AcceptAll here: the callback still comes
    // once, but carries no response.
    profile.dismissWithoutResponse = true;
    DevConsentManagementSdk cmp(profile, std::mt19937_64(1), clock);
    outsidetest::Recorded<std::optional<CmpUserResponse>> dismissed;
    cmp.ShowSecondLayer(true, dismissed.Callback());
    clock->Advance(2);
    ASSERT_EQ(dismissed.calls().size(), 1u);
    EXPECT_FALSE(dismissed.calls()[0].value.has_value());
}

}  // namespace
