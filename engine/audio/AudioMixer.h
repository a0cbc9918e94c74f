#pragma once
#include <string>
#include <string_view>

namespace engine {

/// What plays audio clips ("Audio/Win": a packaged WAV or OGG). The window backend
/// installs the SDL mixer; until then (and headless) a NullAudioMixer keeps the state of
/// every voice so callers behave the same without sound. Main thread.
class AudioMixer {
public:
    /// One playing clip; 0 is no voice.
    using Voice = unsigned;

    virtual ~AudioMixer() = default;
    /// Starts `clip` at `volume` (0…1), looping until stopped when `loop`; 0 when it cannot play.
    virtual Voice Play(std::string_view clip, bool loop, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    /// False once the voice has ended or was stopped.
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;

    /// The installed mixer, or the process's null mixer.
    static AudioMixer& Current();
    /// Not owned; null goes back to the null mixer.
    static void Install(AudioMixer* mixer);
};

}  // namespace engine
