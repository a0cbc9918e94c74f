/*
 * One unowned pointer selects the mixer; while it is null, a silent mixer built on first use
 * answers. Install null before destroying the installed mixer.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/NullAudioMixer.h"

namespace engine {
namespace {
AudioMixer* installed = nullptr;
}  // namespace

AudioMixer& AudioMixer::Current() {
    static NullAudioMixer silent;
    return installed ? *installed : silent;
}

void AudioMixer::Install(AudioMixer* mixer) { installed = mixer; }

}  // namespace engine
