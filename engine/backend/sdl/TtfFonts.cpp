/*
 * Opens DejaVu Sans or a language's own font on demand and caches the handle per file, pixel size,
 * bold and italic. The first cache miss starts SDL_ttf; if that fails, lookups return null and
 * measured widths are zero. One process-wide instance serves TextLayout's measuring.
 */
#include "engine/backend/sdl/TtfFonts.h"

#include "engine/backend/sdl/SdlLibraries.h"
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

// SDL_ttf is opened and set up with the first font asked for, not with the fonts.
TtfFonts::TtfFonts() = default;

TtfFonts::~TtfFonts() {
    // Failed opens are cached as null, hence the check.
    for (auto& [key, font] : fonts_)
        if (font) SdlTtfLibrary::Get().CloseFont(font);
}

bool TtfFonts::Ready() {
    if (!started_) {
        // Set before trying, so a failed start is neither repeated nor logged again.
        started_ = true;
        const SdlTtfLibrary& ttf = SdlTtfLibrary::Get();
        if (!ttf.error.empty()) {
            LogError(kFontsTag, "no text: " + ttf.error);
        } else if (!ttf.WasInit() && ttf.Init() != 0) {
            LogError(kFontsTag, std::string("no text: ") + TTF_GetError());
        } else {
            ready_ = true;
        }
    }
    return ready_;
}

TTF_Font* TtfFonts::Get(const std::string& file, int pixelSize, bool bold, bool italic) {
    auto key = std::make_tuple(file, pixelSize, bold, italic);
    // A cached null is returned too, so a font that could not be opened is not retried on later
    // calls.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!Ready()) return nullptr;
    const SdlTtfLibrary& ttf = SdlTtfLibrary::Get();
    TTF_Font* font = nullptr;
    if (!file.empty()) {
        // A language's own font has no bold file beside it here; the style thickens it.
        font = ttf.OpenFont(file.c_str(), pixelSize);
        // The style belongs to the opened font, which is why bold and italic are part of the key:
        // two weights of one file never share a handle.
        if (font && (bold || italic))
            ttf.SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
        if (!font) LogError(kFontsTag, "cannot open " + file + ": " + TTF_GetError() + "; drawing with DejaVu Sans");
    }
    if (!font) {
        // These files carry the weight and slant themselves, so no style is set on them.
        const char* fallback = italic ? (bold ? kFontBoldOblique : kFontOblique) : (bold ? kFontBold : kFontRegular);
        font = ttf.OpenFont(fallback, pixelSize);
        if (!font) LogError(kFontsTag, std::string("cannot open DejaVu Sans: ") + TTF_GetError());
    }
    if (font) ttf.SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
}

void TtfFonts::InstallTextMeasure() {
    // Static, because the installed callback goes on using it after this function returns.
    static TtfFonts fonts;
    TextLayout::Install([](std::string_view text, const std::string& file, bool bold, int pixelSize) {
        // Italic is left at its default, so widths are those of the upright font. A size of zero
        // or less measures as 0 and never reaches the cache.
        TTF_Font* font = pixelSize > 0 ? fonts.Get(file, pixelSize, bold) : nullptr;
        int width = 0, height = 0;
        // The view need not end in a null character, so it is copied into a string for the C call.
        if (!font || SdlTtfLibrary::Get().SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0) return 0.0f;
        return static_cast<float>(width);
    });
}

}  // namespace engine
