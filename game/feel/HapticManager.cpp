/*
 * Caches the vibration setting in hapticState, which gates each preset played, until GameHaptic
 * reads it again.
 */
#include "game/feel/HapticManager.h"

#include "engine/io/PlayerPrefs.h"
#include "game/level/IBootState.h"
#include "game/feel/SettingsPrefs.h"

namespace game {

void HapticManager::Start() {
    // Found before GameHaptic runs, which passes it to DevLog.
    appInitialize = engine::World::Current().FindObjectOfType<IBootState>(true);
    GameHaptic();
}

void HapticManager::GameHaptic() {
    // A first run without the key stores "ON", so vibration starts enabled.
    hapticState = ReadSettingStoringDefault(engine::World::Current().prefs(), SettingsPrefs::Vibration);
    DevLog(appInitialize, StateLine("Haptic State", hapticState));
}

void HapticManager::SuccesHaptic() { SetHaptic(engine::HapticPreset::Success); }

void HapticManager::SetHaptic(engine::HapticPreset preset) {
    if (hapticState) engine::Haptics::Play(preset);
}

}  // namespace game
