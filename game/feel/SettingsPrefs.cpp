/*
 * Maps the settings to their preference keys and stores them as text; toggle and manager code
 * share these helpers, so both agree on the format.
 */
#include "game/feel/SettingsPrefs.h"

#include <array>

#include "engine/io/PlayerPrefs.h"

namespace game {
namespace {
// Ordered by enumerator value, because SettingsKey indexes with it and ParseEnum casts the
// position back.
constexpr std::array<std::string_view, 3> kKeys = {"MusicSound", "GameSound", "Vibration"};
constexpr std::string_view kOn = "ON";
constexpr std::string_view kOff = "OFF";
}  // namespace

std::string_view SettingsKey(SettingsPrefs setting) {
    // A negative value becomes a huge unsigned index, so the one upper bound check rejects it too.
    auto index = static_cast<std::size_t>(setting);
    return index < kKeys.size() ? kKeys[index] : std::string_view{};
}

bool ParseEnum(std::string_view name, SettingsPrefs& setting) {
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == name) {
            setting = static_cast<SettingsPrefs>(i);
            return true;
        }
    // An unknown name leaves setting unchanged.
    return false;
}

bool IsSettingOn(const engine::PlayerPrefs& prefs, SettingsPrefs setting) {
    // Only the exact text "ON" counts as on; "on" would read as off.
    return prefs.GetString(SettingsKey(setting)) == kOn;
}

bool ReadSettingStoringDefault(engine::PlayerPrefs& prefs, SettingsPrefs setting) {
    if (!prefs.HasKey(SettingsKey(setting))) StoreSetting(prefs, setting, true);
    return IsSettingOn(prefs, setting);
}

void StoreSetting(engine::PlayerPrefs& prefs, SettingsPrefs setting, bool on) {
    prefs.SetString(SettingsKey(setting), std::string(on ? kOn : kOff));
}

std::string StateLine(std::string_view label, bool state) {
    return "<color=yellow>" + std::string(label) + ": " + (state ? "True" : "False") + "</color>";
}

}  // namespace game
