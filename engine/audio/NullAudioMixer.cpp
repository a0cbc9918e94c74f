#include "engine/audio/NullAudioMixer.h"

namespace engine {

AudioMixer::Voice NullAudioMixer::Play(std::string_view clip, bool loop, float volume) {
    if (clip.empty()) return 0;
    Voice voice = next_++;
    voices_[voice] = Playing{std::string(clip), loop, volume};
    started_.emplace_back(clip);
    return voice;
}

void NullAudioMixer::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

}  // namespace engine
