/*
 * Produces no sound and only records voices in a map, where rising ids keep them in starting
 * order.
 */
#include "engine/audio/NullAudioMixer.h"

#include <algorithm>

namespace engine {

AudioMixer::Voice NullAudioMixer::Play(std::string_view clip, bool loop, float volume) {
    if (clip.empty()) return 0;
    if (voices_.size() >= kChannels) {
        // The first non-looping entry is the oldest effect; when all 16 voices loop, the oldest
        // loop goes instead.
        auto oldest = std::ranges::find_if(voices_, [](const auto& v) { return !v.second.loop; });
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    Voice voice = next_++;
    voices_[voice] = Playing{std::string(clip), loop, volume};
    started_.emplace_back(clip);
    if (started_.size() > kHistory) started_.pop_front();
    return voice;
}

void NullAudioMixer::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

}  // namespace engine
