#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

/// A mixer without sound: voices play until stopped, on a fixed number of channels like a
/// real mixer's, so a long headless run does not pile up effects nobody stops: when all
/// are busy the oldest effect makes way (loops are kept while there is an effect to cut).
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

    static constexpr std::size_t kChannels = 16;

    static constexpr std::size_t kHistory = 256;

    /// What plays, oldest first.
    const std::map<Voice, Playing>& voices() const { return voices_; }
    /// The clips started lately (the last kHistory), oldest first, so tests can hear what a
    /// player would have.
    const std::deque<std::string>& started() const { return started_; }

private:
    std::map<Voice, Playing> voices_;
    std::deque<std::string> started_;
    Voice next_ = 1;
};

}  // namespace engine
