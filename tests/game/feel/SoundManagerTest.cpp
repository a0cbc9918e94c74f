/*
 * Checks that the sound manager obeys the stored music and effects settings, both when it starts
 * and when they change during play. GameMusic() and GameSound() apply the stored value, so the
 * tests store first and call them afterwards.
 */
#include "game/feel/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "game/RunManagers.h"
#include "game/feel/SettingsPrefs.h"

namespace {

using game::SettingsPrefs;

TEST(SoundManagerTest, FirstStartLoopsTheMusicAndStoresOnForMusicAndEffects) {
    testsupport::RunManagers run;
    EXPECT_TRUE(run.music().isPlaying());
    EXPECT_TRUE(run.music().loop);
    EXPECT_EQ(run.music().clip, "Audio/GameMusic");
    EXPECT_TRUE(run.sound().soundState);
    for (const char* key : {"MusicSound", "GameSound"}) EXPECT_EQ(run.headless.prefs().GetString(key), "ON") << key;
}

TEST(SoundManagerTest, StoredOffKeepsTheMusicSilentFromTheStart) {
    auto prefs = engine::PlayerPrefs::InMemory();
    // Stored before the managers exist, so the music has to stay silent from its very first frame.
    game::StoreSetting(prefs, SettingsPrefs::MusicSound, false);
    testsupport::RunManagers run(std::move(prefs));
    EXPECT_FALSE(run.music().isPlaying());
    // The "ON" of a first start must not overwrite a choice that is already there.
    EXPECT_EQ(run.headless.prefs().GetString("MusicSound"), "OFF");
}

TEST(SoundManagerTest, TurningEffectsOffCutsThePlayingEffectAndSilencesWinAndFail) {
    testsupport::RunManagers run;
    run.sound().PlayWin();
    ASSERT_TRUE(run.effects().isPlaying());

    game::StoreSetting(run.headless.prefs(), SettingsPrefs::GameSound, false);
    // Applying the setting also stops an effect that is already playing; the later calls show that
    // new ones do not start either.
    run.sound().GameSound();
    EXPECT_FALSE(run.effects().isPlaying());
    run.sound().PlayWin();
    run.sound().PlayFail();
    EXPECT_FALSE(run.effects().isPlaying());

    game::StoreSetting(run.headless.prefs(), SettingsPrefs::GameSound, true);
    // Without this call the manager would still be holding the state applied above, and the fail
    // sound could not show the change.
    run.sound().GameSound();
    run.sound().PlayFail();
    EXPECT_TRUE(run.effects().isPlaying());
    EXPECT_TRUE(run.music().isPlaying()) << "effects settings leave the music alone";
}

TEST(SoundManagerTest, MusicFollowsItsSettingAtOnce) {
    testsupport::RunManagers run;
    game::StoreSetting(run.headless.prefs(), SettingsPrefs::MusicSound, false);
    run.sound().GameMusic();
    EXPECT_FALSE(run.music().isPlaying());
    game::StoreSetting(run.headless.prefs(), SettingsPrefs::MusicSound, true);
    run.sound().GameMusic();
    EXPECT_TRUE(run.music().isPlaying());
}

}  // namespace
