/*
 * Runs the game's level flow and the ad SDK's revenue callbacks against recording analytics
 * services, then checks what each service received and which markers the prefs keep. Firebase gets
 * one LevelEvent name with the level and state as parameters, while Adjust gets a separate event
 * name per level and state. The prefs markers are what make some events once-only, so several
 * tests compare the sent lists after the same step has been reached twice. The last test needs no
 * scene and checks how parameter lists are built and turned into the text used as a marker key.
 */
#include "game/hooks/EventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformLog.h"
#include "game/hooks/AdRevenueManager.h"
#include "game/GameSceneFixture.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/core/lifecycle/SdkSingletons.h"

namespace {

/// "Start 1", "Complete 2", … for the level events Firebase was sent.
std::vector<std::string> LevelStates(const analyticstest::RecordingFirebase& firebase) {
    std::vector<std::string> states;
    // Other Firebase events, such as ad revenue, are passed over so that tests can compare the
    // level history alone.
    for (const auto& event : firebase.sent)
        if (event.name == "LevelEvent") states.push_back(event.Text("LevelState") + " " + event.Text("LevelID"));
    return states;
}

/// The names of the custom events a service was sent.
std::vector<std::string> Names(const analyticstest::RecordedCalls& service) {
    std::vector<std::string> names;
    for (const auto& event : service.sent) names.push_back(event.name);
    return names;
}

class EventManagerTest : public testsupport::GameSceneFixture {
protected:
    // The SDK keeps its state in singletons that outlive a test, so they are reset here before the
    // next one starts.
    ~EventManagerTest() override { testsupport::SdkSingletons::Reset(); }

    game::EventManager& events() { return game::EventManager::Instance(); }
    // The default tells a key that was never written apart from a stored "Send" or "DontSend".
    std::string Marker(const std::string& key) { return headless.prefs().GetString(key, "<absent>"); }

    // The two references below point into this object, so it has to be declared before them.
    analyticstest::RecordingAnalytics analytics;
    analyticstest::RecordingFirebase& firebase = analytics.firebase;
    analyticstest::RecordingAdjust& adjust = analytics.adjust;
};

using Strings = std::vector<std::string>;

TEST_F(EventManagerTest, LevelStartGoesToFirebaseAsLevelEventAndToAdjustUnderTheLevelsName) {
    StartGame();
    ASSERT_EQ(firebase.sent.size(), 1u);
    EXPECT_EQ(firebase.sent[0].name, "LevelEvent");
    EXPECT_EQ(firebase.sent[0].Text("LevelID"), "1");
    EXPECT_EQ(firebase.sent[0].Text("LevelState"), "Start");
    EXPECT_EQ(Names(adjust), Strings{"level1_start"});
    // Level and state are already part of the Adjust event name, so no parameters go with it.
    EXPECT_EQ(adjust.sent[0].parameters.size(), 0u);
    // The Firebase marker key is the parameter text itself, including its trailing space. The
    // Adjust key is built from the event name instead.
    EXPECT_EQ(Marker("LevelID=1 LevelState=Start "), "Send");
    EXPECT_EQ(Marker("Adjust_level1_start_Sended"), "Send");
}

TEST_F(EventManagerTest, ACompletionReachedTwiceIsSentOnceWhileEveryFailIsSent) {
    StartGame();
    gm().DebugNextLevelButton();  // completes shown level 1
    headless.Step(2);
    gm().DebugPreviousLevelButton();  // completes shown level 2, back to level 1
    headless.Step(2);
    gm().DebugNextLevelButton();  // level 1's completion again
    headless.Step(2);
    // Stepping back to level 1 and forward again sent nothing new, because Start 1, Complete 1 and
    // Start 2 were already marked. The game now stands on level 2, so the three fails are reported
    // for that level, and none is held back as a repeat.
    for (int i = 0; i < 3; ++i) events().SendFailLevelEvent();
    EXPECT_EQ(LevelStates(firebase),
              (Strings{"Start 1", "Complete 1", "Start 2", "Complete 2", "Fail 2", "Fail 2", "Fail 2"}));
    EXPECT_EQ(Names(adjust), (Strings{"level1_start", "level1_complete", "level2_start", "level2_complete",
                                       "level2_fail", "level2_fail", "level2_fail"}));
}

TEST_F(EventManagerTest, ASkipIsReportedAsSkipThenAsCompletion) {
    StartGame();
    // One skip yields three reports in order: the skip and the completion of level 1, then the
    // start of level 2.
    gm().SkipLevel();
    headless.Step(2);
    EXPECT_EQ(LevelStates(firebase), (Strings{"Start 1", "Skip 1", "Complete 1", "Start 2"}));
    EXPECT_EQ(Names(adjust), (Strings{"level1_start", "level1_skip", "level1_complete", "level2_start"}));
}

TEST_F(EventManagerTest, OnTheLastLevelOfTheBuildEveryAdjustEventIsAlsoSentAsLastLevel) {
    // With two entries, level 2 is the last one. Its start and restart are therefore doubled under
    // last_level names, while the events of level 1 are not.
    boot.SetOrder({"Level1", "Level2"});
    StartGame();
    gm().DebugNextLevelButton();
    headless.Step(2);
    events().SendRestartLevelEvent();
    EXPECT_EQ(Names(adjust), (Strings{"level1_start", "level1_complete", "level2_start", "last_level_start",
                                       "level2_restart", "last_level_restart"}));
    EXPECT_EQ(Marker("Adjust_last_level_start_Sended"), "Send");
}

TEST_F(EventManagerTest, AnAdjustEventMissingFromTheCatalogueIsMarkedDontSendAndNeverSent) {
    StartGame();
    engine::PlatformLog::ScopedCapture log;
    gm().DebugLevelSelectorButtonClicked(31);  // the catalogue names levels 1 to 30
    headless.Step(2);
    // The "DontSend" marker records that the lookup failed, which keeps this case distinct from an
    // event that was sent.
    EXPECT_EQ(Marker("Adjust_level31_start_Sended"), "DontSend");
    EXPECT_TRUE(log.Contains("<color=red>Adjust Event level31_start Token Not Found</color>"));
    EXPECT_EQ(Names(adjust), Strings{"level1_start"});
    EXPECT_EQ(LevelStates(firebase).back(), "Start 31");  // Firebase takes it under the catalogue's LevelEvent
}

TEST_F(EventManagerTest, DontSendAnyEventSendsAndMarksNothing) {
    // Set before the game starts, because starting already reports the start of level 1.
    boot.dontSendAnyEvent = true;
    StartGame();
    gm().DebugNextLevelButton();
    events().SendAppOpenShowEvent(true);
    EXPECT_TRUE(firebase.sent.empty());
    EXPECT_TRUE(adjust.sent.empty());
    // No marker is written either, so the prefs do not claim that an event went out which was held
    // back.
    EXPECT_EQ(Marker("LevelID=1 LevelState=Start "), "<absent>");
    EXPECT_EQ(Marker("Adjust_level1_start_Sended"), "<absent>");
}

TEST_F(EventManagerTest, AppOpenShowsAreSentEachTimeWithTheirState) {
    StartGame();
    // True is reported as Start and false as Resume. The second false checks that a repeated
    // Resume is sent again instead of being treated as once-only.
    events().SendAppOpenShowEvent(true);
    events().SendAppOpenShowEvent(false);
    events().SendAppOpenShowEvent(false);
    Strings states;
    for (const auto& event : firebase.sent)
        if (event.name == "AppOpenAdsEvent") states.push_back(event.Text("app_open_state"));
    EXPECT_EQ(states, (Strings{"Start", "Resume", "Resume"}));
}

TEST_F(EventManagerTest, FullScreenRevenueAddsUpOnTheDeviceAndEachImpressionReportsTheNewTotal) {
    StartGame();
    using BrenmoorGames::TovaloModule::Tovalo;
    auto ad = std::make_shared<BrenmoorGames::TovaloModule::AdDTO>();
    ad->Source = "AppLovin";
    ad->Id = "inter-unit";
    ad->Format = "INTER";
    auto Revenue = [](double dollars) {
        auto revenue = std::make_shared<BrenmoorGames::TovaloModule::AdRevenueDTO>();
        revenue->SetRevenue(dollars);
        return revenue;
    };
    // The SDK's revenue events are raised directly, so no ad has to load or show.
    Tovalo::Interstitial().RevenueDataObtained.Invoke(ad, Revenue(0.01));
    Tovalo::Banner().RevenueDataObtained.Invoke(ad, Revenue(5));  // banners are not counted
    Tovalo::RewardedVideo().RevenueDataObtained.Invoke(ad, Revenue(0.02));

    std::vector<const analyticstest::SentEvent*> totals;
    for (const auto& event : firebase.sent)
        if (event.name == "AdRevenue_Total") totals.push_back(&event);
    ASSERT_EQ(totals.size(), 2u);
    // The comparison is exact, so the expected total is added up in float just as a running total
    // would be. Counting the banner would have given about 5.03 instead.
    const float second = 0.01f + 0.02f;
    EXPECT_EQ(std::get<float>(totals[0]->parameters.at("value")), 0.01f);
    EXPECT_EQ(std::get<float>(totals[1]->parameters.at("value")), second);
    EXPECT_EQ(headless.prefs().GetFloat("CPM_CUMULATIVE"), second);
    const analyticstest::SentEvent& last = *totals[1];
    // The platform is spelled differently from the source, which repeats the Source text of the
    // ad.
    EXPECT_EQ(last.Text("ad_platform"), "Applovin");
    EXPECT_EQ(last.Text("ad_source"), "AppLovin");
    EXPECT_EQ(last.Text("ad_unit_name"), "inter-unit");
    EXPECT_EQ(last.Text("ad_format"), "INTER");
    EXPECT_EQ(last.Text("currency"), "USD");
}

TEST_F(EventManagerTest, RevenueIsNotCountedOnceTheManagerIsDisabled) {
    StartGame();
    auto* manager = world().FindObjectOfType<game::AdRevenueManager>(true);
    ASSERT_NE(manager, nullptr);
    // Revenue raised after this point must not reach the stored total, even though the manager
    // still exists in the scene.
    manager->SetEnabled(false);
    auto revenue = std::make_shared<BrenmoorGames::TovaloModule::AdRevenueDTO>();
    revenue->SetRevenue(0.5);
    BrenmoorGames::TovaloModule::Tovalo::AppOpen().RevenueDataObtained.Invoke(
        std::make_shared<BrenmoorGames::TovaloModule::AdDTO>(), revenue);
    // The default of -1 shows that the key was never written, which a stored total of 0 would not.
    EXPECT_EQ(headless.prefs().GetFloat("CPM_CUMULATIVE", -1), -1);
}

TEST(EventManagerParametersTest, CreateParameterPairsKeysWithValuesInListOrderAndRefusesAnOddList) {
    using game::EventManager;
    auto parameters =
        EventManager::CreateParameter({std::string("LevelID"), 7, std::string("LevelState"), std::string("Start")});
    // Each pair becomes "key=value " with a space after it, the last pair included. Marker keys in
    // the prefs depend on this exact text, so changing the format would make events already sent
    // look unsent.
    ASSERT_TRUE(parameters);
    EXPECT_EQ(EventManager::ParameterText(*parameters), "LevelID=7 LevelState=Start ");

    engine::PlatformLog::ScopedCapture log;
    // Three entries leave LevelState without a value, so the whole list is refused and logged
    // instead of the last key being dropped.
    EXPECT_FALSE(EventManager::CreateParameter({std::string("LevelID"), 7, std::string("LevelState")}));
    EXPECT_TRUE(log.Contains("Args Needs To Be Divisible By 2"));
}

}  // namespace
