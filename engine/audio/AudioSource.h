#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Plays one clip, once or looped, and one-shot effects over it, through the installed
/// AudioMixer. Disabling the source silences it.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float volume = 1;

    /// Starts `clip` from its beginning, cutting what the source itself was playing.
    void Play();
    /// Starts an effect over whatever plays; the source's volume applies.
    void PlayOneShot(const std::string& oneShotClip);
    /// Cuts the clip and every effect of the source.
    void Stop();
    bool isPlaying() const;

    void Awake() override {
        if (playOnAwake) Play();
    }
    void Update() override;
    void OnDisable() override { Stop(); }

    template <class V>
    void Describe(V& v) {
        v.Field("clip", clip);
        v.Field("loop", loop);
        v.Field("mute", mute);
        v.Field("playOnAwake", playOnAwake);
        v.Field("volume", volume);
    }

private:
    float Loudness() const { return mute ? 0 : volume; }

    AudioMixer::Voice voice_ = 0;
    std::vector<AudioMixer::Voice> oneShots_;
    float appliedLoudness_ = 1;
};

}  // namespace engine
