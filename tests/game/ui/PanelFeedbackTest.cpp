#include "game/ui/PanelFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudioMixer.h"
#include "game/level/Level.h"
#include "game/RunManagers.h"
#include "game/feel/SettingsPrefs.h"
#include "support/RecordingHaptics.h"

namespace {

using Scenes = testsupport::RunManagers::Scenes;

class PanelFeedbackTest : public ::testing::Test {
protected:
    PanelFeedbackTest() {
        // The mixer is installed as a plain pointer to a member of this fixture, so the destructor
        // has to take it out again before that member is gone.
        engine::AudioMixer::Install(&mixer);
    }
    ~PanelFeedbackTest() override { engine::AudioMixer::Install(nullptr); }
    /// Ends the level on screen one way or the other and lets the result panel open.
    static void Finish(testsupport::RunManagers& run, bool won) {
        auto* level = game::GameManager::Instance().level->GetComponent<game::Level>();
        won ? level->ComplateLevel() : level->FailLevel();
        // The panel opens on the next frame, so one step is needed before the sounds and
        // vibrations can be counted.
        run.headless.Step();
    }
    int Started(const std::string& clip) const {
        int n = 0;
        for (const auto& c : mixer.started()) n += c == clip;
        return n;
    }
    engine::NullAudioMixer mixer;
    testsupport::RecordingHaptics device;
};

TEST_F(PanelFeedbackTest, ResultPanelsPlayTheirJingleAndVibrateWhenTheyOpen) {
    testsupport::RunManagers run(engine::PlayerPrefs::InMemory(), Scenes::WithGameScene);
    Finish(run, false);
    EXPECT_EQ(Started("Audio/Fail"), 1);
    EXPECT_EQ(device.count(), 1u);
    game::GameManager::Instance().RestartLevel();
    run.headless.Step();
    Finish(run, true);
    EXPECT_EQ(Started("Audio/Win"), 1);
    // The count runs on through the test: one from the failed level and one from the won level.
    EXPECT_EQ(device.count(), 2u);
}

TEST_F(PanelFeedbackTest, SettingsTurnedOffKeepTheResultPanelsQuiet) {
    auto prefs = engine::PlayerPrefs::InMemory();
    game::StoreSetting(prefs, game::SettingsPrefs::GameSound, false);
    game::StoreSetting(prefs, game::SettingsPrefs::Vibration, false);
    // The settings are stored before the preferences are moved in, so they already hold when the
    // managers start.
    testsupport::RunManagers run(std::move(prefs), Scenes::WithGameScene);
    Finish(run, true);
    EXPECT_EQ(Started("Audio/Win"), 0);
    EXPECT_EQ(device.count(), 0u);
    EXPECT_TRUE(run.music().isPlaying());
}

}  // namespace
