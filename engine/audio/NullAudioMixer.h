#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

/// A mixer without sound: voices play until stopped. It remembers every clip started,
/// so tests can hear what a player would have.
class NullAudioMixer : public AudioMixer {
public:
    struct Playing {
        std::string clip;
        bool loop = false;
        float volume = 1;
    };

    Voice Play(std::string_view clip, bool loop, float volume) override;
    void Stop(Voice voice) override { voices_.erase(voice); }
    bool IsPlaying(Voice voice) const override { return voices_.contains(voice); }
    void SetVolume(Voice voice, float volume) override;

    const std::map<Voice, Playing>& voices() const { return voices_; }
    /// Every clip started, oldest first.
    const std::vector<std::string>& started() const { return started_; }

private:
    std::map<Voice, Playing> voices_;
    std::vector<std::string> started_;
    Voice next_ = 1;
};

}  // namespace engine
