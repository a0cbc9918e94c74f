#pragma once
// SDL_mixer and SDL_image, which bring every audio and image codec along, opened at their
// first use on the desktop (a headless run plays no sound and mostly decodes no image);
// linked as usual in the browser build. Any thread; each Get() loads once.
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct SdlMixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    std::string error;  // why there is no sound; empty once every function is bound

    static const SdlMixerLibrary& Get();
};

struct SdlImageLibrary {
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_LoadTexture) LoadTexture = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
    std::string error;  // why no image can be read or written; empty once every function is bound

    static const SdlImageLibrary& Get();
};

}  // namespace engine
