/*
 * Opens fonts on demand and keeps them by file, size and style until the object goes. Get tries
 * the requested file first, then the matching DejaVu Sans file, and stores the outcome even if
 * both fail. InstallTextMeasure gives TextLayout a measuring function backed by its own shared
 * instance, so layout can ask for widths without a renderer.
 */
#include "engine/backend/sdl/TtfFonts.h"

#include <SDL_ttf.h>

#include "engine/platform/PlatformLog.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {
constexpr std::string_view kFontsTag = "Renderer";
constexpr const char* kFontRegular = TtfFonts::kRegularFile;
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFontOblique = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
constexpr const char* kFontBoldOblique = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
}  // namespace

TtfFonts::TtfFonts() {
    // Instances share SDL_ttf's global state, so a later one finds it already initialised.
    if (!TTF_WasInit() && TTF_Init() != 0) LogError(kFontsTag, std::string("no text: ") + TTF_GetError());
}

TtfFonts::~TtfFonts() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* TtfFonts::Get(const std::string& file, int pixelSize, bool bold, bool italic) {
    auto key = std::make_tuple(file, pixelSize, bold, italic);
    // A stored null is returned as well, so a font that can't be opened is tried and logged once
    // per key, not on every draw.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!file.empty()) {
        // A language's own font has no bold file beside it here; the style thickens it.
        font = TTF_OpenFont(file.c_str(), pixelSize);
        if (font && (bold || italic))
            TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
        if (!font) LogError(kFontsTag, "cannot open " + file + ": " + TTF_GetError() + "; drawing with DejaVu Sans");
    }
    if (!font) {
        // DejaVu has real bold and oblique files, so the style is chosen by file here and no
        // synthetic style is set.
        const char* fallback = italic ? (bold ? kFontBoldOblique : kFontOblique) : (bold ? kFontBold : kFontRegular);
        font = TTF_OpenFont(fallback, pixelSize);
        if (!font) LogError(kFontsTag, std::string("cannot open DejaVu Sans: ") + TTF_GetError());
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
}

void TtfFonts::InstallTextMeasure() {
    // Static, so it outlives this call and the lambda can use it without capturing it.
    static TtfFonts fonts;
    TextLayout::Install([](std::string_view text, const std::string& file, bool bold, int pixelSize) {
        TTF_Font* font = pixelSize > 0 ? fonts.Get(file, pixelSize, bold) : nullptr;
        int width = 0, height = 0;
        // SDL_ttf needs a terminated string, which a string_view doesn't promise, hence the copy.
        // A size of 0 or less, a missing font or a failed measurement gives width 0.
        if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0) return 0.0f;
        return static_cast<float>(width);
    });
}

}  // namespace engine
