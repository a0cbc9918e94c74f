#pragma once
// SDL_mixer, SDL_image and SDL_ttf, which bring every audio and image codec and the font
// shaper along, opened at their first use on the desktop (a headless run plays no sound,
// mostly decodes no image and measures no text before its first frame); linked as usual
// in the browser build. Any thread; each Get() loads once.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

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

struct SdlTtfLibrary {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontStyle) SetFontStyle = nullptr;
    decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
    std::string error;  // why there is no text; empty once every function is bound

    static const SdlTtfLibrary& Get();
};

}  // namespace engine
