/*
 * Stops the effects source when one is set, leaving music alone.
 */
#include "game/SoundManager.h"

namespace game {

void SoundManager::StopSoundEffects() {
    if (auto* source = sfxSource.Get()) source->Stop();
}

}  // namespace game
