/*
 * Passes the toggle's click on to GameHaptic, which refreshes the vibration setting.
 */
#include "game/feel/VibrationButton.h"

#include "game/feel/HapticManager.h"

namespace game {

void VibrationButton::ButtonClick() { HapticManager::Instance().GameHaptic(); }

}  // namespace game
