#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSource::Play() { playing_ = !clip.empty(); }
void AudioSource::PlayOneShot(const std::string& oneShotClip) { playing_ = playing_ || !oneShotClip.empty(); }
void AudioSource::Stop() { playing_ = false; }

}  // namespace engine
