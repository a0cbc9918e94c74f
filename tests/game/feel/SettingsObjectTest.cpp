/*
 * Opens the real settings panel and taps its toggles, then checks the three places a choice must
 * reach: the toggle's picture, the stored text and the manager that plays sound or vibration. A
 * tap travels as a scripted touch through the panel's layout, so the game scene must be running.
 * One test keeps its preferences in a file, to carry a choice over to a second run.
 */
#include "game/feel/SettingsObject.h"

#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "engine/render/RectTransform.h"
#include "game/RunManagers.h"
#include "game/ui/UIManager.h"
#include "support/RecordingHaptics.h"
#include "support/TempDir.h"

namespace {

using Scenes = testsupport::RunManagers::Scenes;

class SettingsObjectTest : public ::testing::Test {
protected:
    /// Opens a settings panel and lets its toggles start; returns the newest one.
    static engine::GameObject& OpenSettings(testsupport::RunManagers& run) {
        game::UIManager::Instance().ShowSettingsPanel();
        run.headless.Step();
        engine::GameObject* newest = nullptr;
        // A panel opened earlier may still be among the roots under the same name, so the search
        // does not stop at the first match but keeps the last.
        for (auto* scene : run.headless.world().loadedScenes())
            for (auto* root : scene->rootObjects())
                if (root->name == "SettingsPanel") newest = root;
        EXPECT_TRUE(newest);
        return *newest;
    }
    static game::SettingsObject& Toggle(engine::GameObject& panel, std::string_view row) {
        // The row name fills the middle of the path: "Music" gives Window/Music/Toggle.
        auto* node = panel.transform().Find("Window/" + std::string(row) + "/Toggle");
        EXPECT_TRUE(node) << row;
        return *node->gameObject().GetComponent<game::SettingsObject>();
    }
    static void Tap(testsupport::RunManagers& run, game::SettingsObject& toggle) {
        auto centre = engine::RectTransform::ScreenRect(toggle.gameObject()).center();
        // The finger goes down in the next frame and up in the one after, and Step(2) plays
        // exactly those two.
        int next = static_cast<int>(run.headless.world().clock.frameCount()) + 1;
        run.headless.script().TouchDown(next, 0, centre);
        run.headless.script().TouchUp(next + 1, 0, centre);
        run.headless.Step(2);
    }
    static std::string Shown(game::SettingsObject& toggle) { return toggle.image->sprite; }
};

TEST_F(SettingsObjectTest, TurningMusicOffStopsItAtOnceAndKeepsItOffAfterARestart) {
    // Declared before either run, so the folder is removed only after both have let go of the
    // file.
    testsupport::TempDir dir;
    auto file = dir.path() / "prefs.sqlite";
    {
        // The inner block ends this run, and with it its preferences, before the second run opens
        // the same file.
        testsupport::RunManagers run(engine::PlayerPrefs::Open(file), Scenes::WithGameScene);
        ASSERT_TRUE(run.music().isPlaying());
        auto& panel = OpenSettings(run);
        auto& music = Toggle(panel, "Music");
        EXPECT_EQ(Shown(music), "UI/ToggleOn");
        Tap(run, music);
        EXPECT_FALSE(music.state);
        EXPECT_EQ(Shown(music), "UI/ToggleOff");
        EXPECT_FALSE(run.music().isPlaying());
        EXPECT_EQ(run.headless.prefs().GetString("MusicSound"), "OFF");
        // Already on disk: a crash now would keep the choice.
        EXPECT_EQ(engine::PlayerPrefs::Open(file).GetString("MusicSound"), "OFF");
        run.headless.world().SendApplicationQuit();
    }
    testsupport::RunManagers run(engine::PlayerPrefs::Open(file), Scenes::WithGameScene);
    EXPECT_FALSE(run.music().isPlaying());
    auto& panel = OpenSettings(run);
    EXPECT_EQ(Shown(Toggle(panel, "Music")), "UI/ToggleOff");
    EXPECT_EQ(Shown(Toggle(panel, "Sound")), "UI/ToggleOn");

    // The toggle started from the stored "OFF", so one tap turns the music on, and it plays again
    // without a restart.
    Tap(run, Toggle(panel, "Music"));
    EXPECT_TRUE(run.music().isPlaying());
    EXPECT_EQ(run.headless.prefs().GetString("MusicSound"), "ON");
}

TEST_F(SettingsObjectTest, EffectsAndVibrationTogglesCutWhatTheyTurnOff) {
    // Declared before the run, so the device is there for its whole life.
    testsupport::RecordingHaptics device;
    testsupport::RunManagers run(engine::PlayerPrefs::InMemory(), Scenes::WithGameScene);
    auto& panel = OpenSettings(run);

    // An effect has to be playing when the toggle is tapped; otherwise the check below would pass
    // without proving that it was cut.
    run.sound().PlayWin();
    ASSERT_TRUE(run.effects().isPlaying());
    Tap(run, Toggle(panel, "Sound"));
    EXPECT_FALSE(run.effects().isPlaying()) << "the playing effect is cut";
    run.sound().PlayFail();
    EXPECT_FALSE(run.effects().isPlaying());
    EXPECT_TRUE(run.music().isPlaying());

    Tap(run, Toggle(panel, "Vibration"));
    // The toggle alone must silence the manager: nothing here asks it to read the setting again.
    run.haptics().SuccesHaptic();
    EXPECT_EQ(device.count(), 0u);
    EXPECT_EQ(run.headless.prefs().GetString("Vibration"), "OFF");
}

TEST_F(SettingsObjectTest, AKeyNeverWrittenShowsOffUntilAManagerHasStoredOn) {
    // The game scene alone: the sound manager is made on demand, the haptics one is not.
    testsupport::RunManagers run(engine::PlayerPrefs::InMemory(), Scenes::GameSceneOnly);
    ASSERT_FALSE(run.headless.prefs().HasKey("Vibration"));
    auto& first = OpenSettings(run);
    EXPECT_EQ(Shown(Toggle(first, "Music")), "UI/ToggleOn");
    // A key that does not exist is shown as off. Music is on in the same panel because the sound
    // manager has already stored its own key.
    EXPECT_EQ(Shown(Toggle(first, "Vibration")), "UI/ToggleOff");
    EXPECT_FALSE(Toggle(first, "Vibration").state);

    run.haptics();  // its start stores "ON"
    // The manager made by the line above needs a frame to start, and the key exists only after
    // that.
    run.headless.Step();
    // The toggles of this panel start after the key was stored, so they pick up the new value.
    auto& second = OpenSettings(run);
    EXPECT_EQ(Shown(Toggle(second, "Vibration")), "UI/ToggleOn");
}

}  // namespace
