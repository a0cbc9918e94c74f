/*
 * Passes a button click on to the scene's HapticManager, keeping no state.
 */
#include "game/VibrationButton.h"

#include "game/HapticManager.h"

namespace game {

void VibrationButton::ButtonClick() { HapticManager::Instance().GameHaptic(); }

}  // namespace game
