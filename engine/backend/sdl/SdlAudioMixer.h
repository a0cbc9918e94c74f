#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace engine {

class Resources;

/// The AudioMixer of the window: SDL_mixer channels playing clips loaded once from the
/// packaged resources ("Audio/Win" is Audio/Win.wav or .ogg). Main thread.
class SdlAudioMixer : public AudioMixer {
public:
    /// Opens the audio device; null (and a log line) when the machine has no sound.
    static std::unique_ptr<SdlAudioMixer> Open(const Resources& resources);
    ~SdlAudioMixer() override;

    Voice Play(std::string_view clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;

private:
    explicit SdlAudioMixer(const Resources& resources);
    Mix_Chunk* Chunk(std::string_view clip);
    int ChannelOf(Voice voice) const;

    const Resources& resources_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::vector<Voice> channelVoices_;  // the voice each channel last started
    Voice next_ = 1;
};

}  // namespace engine
