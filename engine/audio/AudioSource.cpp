/*
 * Turns the source's clip and effects into voices of the current mixer and keeps their ids. Play
 * and PlayOneShot start voices at the present loudness; Update sends a new loudness to the held
 * voices when it differs from the one last applied. The mixer is looked up on each call, so the
 * ids hold good only while the same mixer stays installed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioSource::Play() {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice_) mixer.Stop(voice_);
    appliedLoudness_ = Loudness();
    // An empty clip or a refused start leaves 0, which the other methods skip.
    voice_ = clip.empty() ? 0 : mixer.Play(clip, loop, appliedLoudness_);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    if (oneShotClip.empty()) return;
    AudioMixer& mixer = AudioMixer::Current();
    // Drops ended effects so the list does not grow with each new one.
    std::erase_if(oneShots_, [&](AudioMixer::Voice v) { return !mixer.IsPlaying(v); });
    appliedLoudness_ = Loudness();
    if (auto voice = mixer.Play(oneShotClip, false, appliedLoudness_)) oneShots_.push_back(voice);
}

void AudioSource::Stop() {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    for (auto voice : oneShots_) mixer.Stop(voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioMixer& mixer = AudioMixer::Current();
    return (voice_ && mixer.IsPlaying(voice_)) ||
           std::ranges::any_of(oneShots_, [&](AudioMixer::Voice v) { return mixer.IsPlaying(v); });
}

void AudioSource::Update() {
    // Volume and mute changes reach the voices already playing.
    if (Loudness() == appliedLoudness_) return;
    appliedLoudness_ = Loudness();
    AudioMixer& mixer = AudioMixer::Current();
    if (voice_) mixer.SetVolume(voice_, appliedLoudness_);
    for (auto voice : oneShots_) mixer.SetVolume(voice, appliedLoudness_);
}

}  // namespace engine
