/*
 * Plays clips through SDL_mixer, giving callers voice numbers in place of channel numbers. Open
 * brings up the library and the device, or returns null when there is no sound. Play fetches a
 * clip from the chunk cache, starts it on a free channel and records the new voice in
 * `channelVoices_`; Stop, IsPlaying and SetVolume look the voice up there. Since a channel is
 * reused under a new voice, a stale voice is no longer found and cannot affect the later sound.
 */
#include "engine/backend/sdl/SdlAudioMixer.h"

#include <SDL.h>
#if !defined(__EMSCRIPTEN__)
#include <alsa/error.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/backend/sdl/SdlLibraries.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {
constexpr std::string_view kMixerTag = "Audio";
constexpr int kChannels = 16;

// Maps 0…1 to SDL_mixer's 0…128, so 0.5 becomes 64. Clamping matters below zero too, where
// Mix_Volume would only query the volume.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#if !defined(__EMSCRIPTEN__)
// libasound prints each step of a failed device search to stderr; the player gets our one
// "no sound" line and the log file keeps the details.
void AlsaToLog(const char* file, int line, const char* function, int error, const char* format, ...) {
    // Longer messages are cut to 511 characters.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    LogInfo(kMixerTag, std::string("ALSA ") + file + ":" + std::to_string(line) + " " + function + ": " + text +
                       (error ? std::string(" (") + snd_strerror(error) + ")" : std::string()));
}
#endif
}  // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open(const Resources& resources) {
#if !defined(__EMSCRIPTEN__)
    // Set before the device is opened, so that messages from the search itself are caught.
    snd_lib_error_set_handler(AlsaToLog);
#endif
    const SdlMixerLibrary& mix = SdlMixerLibrary::Get();
    if (!mix.error.empty()) {
        LogWarning(kMixerTag, "no sound: " + mix.error);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(kMixerTag, std::string("no sound: ") + Mix_GetError());
        return nullptr;
    }
    mix.Init(MIX_INIT_OGG);
    // The channel count must equal the size of `channelVoices_`, which is indexed by channel.
    mix.AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioMixer>(new SdlAudioMixer(resources));
}

SdlAudioMixer::SdlAudioMixer(const Resources& resources)
    : resources_(resources), channelVoices_(kChannels, 0) {}

// Channels are halted (-1 means all of them) before their chunks are freed, and the chunks go
// before the device closes.
SdlAudioMixer::~SdlAudioMixer() {
    const SdlMixerLibrary& mix = SdlMixerLibrary::Get();
    mix.HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        if (chunk) mix.FreeChunk(chunk);
    mix.CloseAudio();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache owns the chunk, so callers must not free it. A .wav is preferred to an .ogg; once a
// file is located the search ends, even if it fails to load.
Mix_Chunk* SdlAudioMixer::Chunk(std::string_view clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    for (const char* extension : {".wav", ".ogg"}) {
        if (auto file = resources_.Locate(std::string(clip) + extension)) {
            chunk = SdlMixerLibrary::Get().LoadWAV(file->c_str());
            if (!chunk) LogError(kMixerTag, "cannot load " + file->string() + ": " + Mix_GetError());
            break;
        }
    }
    if (!chunk) LogWarning(kMixerTag, "no clip \"" + std::string(clip) + "\"");
    chunks_.emplace(std::string(clip), chunk);  // a missing clip is reported once
    return chunk;
}

// 0 marks a channel without a voice, so it is turned away first; searching for it would match an
// idle channel.
int SdlAudioMixer::ChannelOf(Voice voice) const {
    if (!voice) return -1;
    auto it = std::ranges::find(channelVoices_, voice);
    return it == channelVoices_.end() ? -1 : static_cast<int>(it - channelVoices_.begin());
}

AudioMixer::Voice SdlAudioMixer::Play(std::string_view clip, bool loop, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    const SdlMixerLibrary& mix = SdlMixerLibrary::Get();
    // The first -1 asks for any free channel, so a playing voice is never cut to make room. The
    // last argument counts repeats: -1 is endless, 0 plays once.
    int channel = mix.PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;  // every channel busy
    mix.Volume(channel, MixVolume(volume));
    Voice voice = next_++;
    channelVoices_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudioMixer::Stop(Voice voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        SdlMixerLibrary::Get().HaltChannel(channel);
        // Clearing the slot makes the voice unknown at once, so stopping it again does nothing.
        channelVoices_[static_cast<std::size_t>(channel)] = 0;
    }
}

// A voice that ended by itself keeps its slot until the channel is reused, so the channel must be
// asked as well.
bool SdlAudioMixer::IsPlaying(Voice voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && SdlMixerLibrary::Get().Playing(channel);
}

void SdlAudioMixer::SetVolume(Voice voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) SdlMixerLibrary::Get().Volume(channel, MixVolume(volume));
}

}  // namespace engine
