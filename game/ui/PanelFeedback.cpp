/*
 * Plays a panel's chosen jingle and vibration once, when the component starts, and turns sound
 * names into PanelSound values.
 */
#include "game/ui/PanelFeedback.h"

#include "game/feel/HapticManager.h"
#include "game/feel/SoundManager.h"

namespace game {

// Names must match exactly, case included; an unknown one returns false and leaves sound
// unchanged.
bool ParseEnum(std::string_view name, PanelSound& sound) {
    for (auto [text, value] : {std::pair{"None", PanelSound::None}, {"Win", PanelSound::Win}, {"Fail", PanelSound::Fail}})
        if (name == text) {
            sound = value;
            return true;
        }
    return false;
}

void PanelFeedback::Start() {
    if (sound == PanelSound::Win) SoundManager::Instance().PlayWin();
    if (sound == PanelSound::Fail) SoundManager::Instance().PlayFail();
    if (vibrate) HapticManager::Instance().SetHaptic(haptic);
}

}  // namespace game
