/*
 * Passes the toggle's click on to GameSound, which refreshes the effects setting.
 */
#include "game/feel/SoundButton.h"

#include "game/feel/SoundManager.h"

namespace game {

void SoundButton::ButtonClick() { SoundManager::Instance().GameSound(); }

}  // namespace game
