#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

/// Plays one clip, once or looped. The window backend's mixer does the sound; without
/// one (headless) the source still keeps its state so callers behave the same.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float volume = 1;

    void Play();
    void PlayOneShot(const std::string& oneShotClip);
    void Stop();
    bool isPlaying() const { return playing_; }

    void Awake() override {
        if (playOnAwake) Play();
    }

    template <class V>
    void Describe(V& v) {
        v.Field("clip", clip);
        v.Field("loop", loop);
        v.Field("mute", mute);
        v.Field("playOnAwake", playOnAwake);
        v.Field("volume", volume);
    }

private:
    bool playing_ = false;
};

}  // namespace engine
