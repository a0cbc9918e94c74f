#pragma once
#include <string>
#include <string_view>

namespace engine {
class PlayerPrefs;
}

namespace game {

/// The player's three on/off settings; each name is its preferences key, holding "ON" or "OFF".
enum class SettingsPrefs { MusicSound = 0, GameSound = 1, Vibration = 2 };

/// Empty for a value outside the enumeration (a template may give any integer).
std::string_view SettingsKey(SettingsPrefs setting);
bool ParseEnum(std::string_view name, SettingsPrefs& setting);

/// How a toggle button reads its setting: an absent key is off.
bool IsSettingOn(const engine::PlayerPrefs& prefs, SettingsPrefs setting);
/// How the managers read a setting: an absent key is stored as "ON" first.
bool ReadSettingStoringDefault(engine::PlayerPrefs& prefs, SettingsPrefs setting);
void StoreSetting(engine::PlayerPrefs& prefs, SettingsPrefs setting, bool on);

/// The development line "<color=yellow>{label}: True|False</color>".
std::string StateLine(std::string_view label, bool state);

}  // namespace game
