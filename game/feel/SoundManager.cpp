/*
 * Plays looping music on one source and one-shot effects on another, each gated by a cached
 * setting. Start prepares the music clip and then applies both settings. The toggle buttons call
 * GameMusic or GameSound to refresh the cached flags after a change is stored.
 */
#include "game/feel/SoundManager.h"

#include "engine/io/PlayerPrefs.h"
#include "game/level/IBootState.h"
#include "game/feel/SettingsPrefs.h"

namespace game {
void SoundManager::Start() {
    appInitialize = engine::World::Current().FindObjectOfType<IBootState>(true);
    if (auto* music = musicSource.Get()) {
        // Set before GameMusic below, which may start playback at once.
        music->clip = gameMusic;
        music->loop = true;
    }
    GameMusic();
    GameSound();
}

void SoundManager::GameMusic() {
    musicState = ReadSettingStoringDefault(engine::World::Current().prefs(), SettingsPrefs::MusicSound);
    DevLog(appInitialize, StateLine("Music State", musicState));
    auto* music = musicSource.Get();
    // musicState is already updated, even with no source to act on.
    if (!music) return;
    if (!musicState) music->Stop();
    else if (!music->isPlaying()) music->Play();  // a running loop is not restarted
}

void SoundManager::GameSound() {
    soundState = ReadSettingStoringDefault(engine::World::Current().prefs(), SettingsPrefs::GameSound);
    DevLog(appInitialize, StateLine("Game Sound State", soundState));
    // Turning effects on starts nothing; the next PlayEffect call simply passes the check.
    if (!soundState) StopGameSound();
}

void SoundManager::PlayWin() { PlayEffect(winSound); }
void SoundManager::PlayFail() { PlayEffect(failSound); }
void SoundManager::PlayWrap() { PlayEffect(wrapSound); }
void SoundManager::PlaySnapBack() { PlayEffect(snapBackSound); }

void SoundManager::PlayEffect(const std::string& clip) {
    if (!soundState) return;
    if (auto* source = soundSource.Get()) source->PlayOneShot(clip);
}

void SoundManager::StopGameSound() {
    if (auto* source = soundSource.Get()) source->Stop();
}

}  // namespace game
