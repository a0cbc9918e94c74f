/*
 * Passes a press of the music button on to SoundManager.
 */
#include "game/MusicButton.h"

#include "game/SoundManager.h"

namespace game {

void MusicButton::ButtonClick() { SoundManager::Instance().GameMusic(); }

}  // namespace game
