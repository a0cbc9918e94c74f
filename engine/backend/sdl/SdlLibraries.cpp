#include "engine/backend/sdl/SdlLibraries.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {
#if defined(__EMSCRIPTEN__)
// The page links both libraries: a field takes the function itself and nothing can fail.
struct LinkedLibrary {
    std::string error() const { return {}; }
};
#define WRAPLING_OPEN(tag, soname) LinkedLibrary{}
#define WRAPLING_BIND(library, field, function) (field = &function, true)
#else
#define WRAPLING_OPEN(tag, soname) SharedLibrary::Open(tag, soname)
#define WRAPLING_BIND(library, field, function) library.Bind(field, #function)
#endif
}  // namespace

const SdlMixerLibrary& SdlMixerLibrary::Get() {
    static const SdlMixerLibrary loaded = [] {
        auto mixer = WRAPLING_OPEN("Audio", "libSDL2_mixer-2.0.so.0");
        SdlMixerLibrary m;
        const bool bound =
            WRAPLING_BIND(mixer, m.Init, Mix_Init) && WRAPLING_BIND(mixer, m.Quit, Mix_Quit) &&
            WRAPLING_BIND(mixer, m.OpenAudio, Mix_OpenAudio) && WRAPLING_BIND(mixer, m.CloseAudio, Mix_CloseAudio) &&
            WRAPLING_BIND(mixer, m.AllocateChannels, Mix_AllocateChannels) &&
            WRAPLING_BIND(mixer, m.LoadWAV, Mix_LoadWAV) && WRAPLING_BIND(mixer, m.FreeChunk, Mix_FreeChunk) &&
            WRAPLING_BIND(mixer, m.PlayChannel, Mix_PlayChannel) &&
            WRAPLING_BIND(mixer, m.HaltChannel, Mix_HaltChannel) && WRAPLING_BIND(mixer, m.Playing, Mix_Playing) &&
            WRAPLING_BIND(mixer, m.Volume, Mix_Volume);
        if (!bound) m.error = mixer.error();
        return m;
    }();
    return loaded;
}

const SdlImageLibrary& SdlImageLibrary::Get() {
    static const SdlImageLibrary loaded = [] {
        auto image = WRAPLING_OPEN("Renderer", "libSDL2_image-2.0.so.0");
        SdlImageLibrary i;
        const bool bound = WRAPLING_BIND(image, i.Init, IMG_Init) && WRAPLING_BIND(image, i.Load_RW, IMG_Load_RW) &&
                           WRAPLING_BIND(image, i.LoadTexture, IMG_LoadTexture) &&
                           WRAPLING_BIND(image, i.SavePNG, IMG_SavePNG);
        if (!bound) i.error = image.error();
        return i;
    }();
    return loaded;
}

const SdlTtfLibrary& SdlTtfLibrary::Get() {
    static const SdlTtfLibrary loaded = [] {
        auto ttf = WRAPLING_OPEN("Renderer", "libSDL2_ttf-2.0.so.0");
        SdlTtfLibrary t;
        const bool bound =
            WRAPLING_BIND(ttf, t.Init, TTF_Init) && WRAPLING_BIND(ttf, t.WasInit, TTF_WasInit) &&
            WRAPLING_BIND(ttf, t.OpenFont, TTF_OpenFont) && WRAPLING_BIND(ttf, t.CloseFont, TTF_CloseFont) &&
            WRAPLING_BIND(ttf, t.SetFontStyle, TTF_SetFontStyle) &&
            WRAPLING_BIND(ttf, t.SetFontHinting, TTF_SetFontHinting) && WRAPLING_BIND(ttf, t.SizeUTF8, TTF_SizeUTF8) &&
            WRAPLING_BIND(ttf, t.RenderUTF8_Blended, TTF_RenderUTF8_Blended);
        if (!bound) t.error = ttf.error();
        return t;
    }();
    return loaded;
}

#undef WRAPLING_OPEN
#undef WRAPLING_BIND

}  // namespace engine
