/*
 * Has SoundManager reload the effects setting, which SettingsObject stores before calling here.
 */
#include "game/SoundButton.h"

#include "game/SoundManager.h"

namespace game {

void SoundButton::ButtonClick() { SoundManager::Instance().GameSound(); }

}  // namespace game
