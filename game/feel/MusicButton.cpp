/*
 * Passes the toggle's click on to GameMusic, which starts or stops playback.
 */
#include "game/feel/MusicButton.h"

#include "game/feel/SoundManager.h"

namespace game {

void MusicButton::ButtonClick() { SoundManager::Instance().GameMusic(); }

}  // namespace game
