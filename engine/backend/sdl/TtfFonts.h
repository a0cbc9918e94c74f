#pragma once
// The fonts SDL_ttf draws text with, opened once per file, size and weight. Main thread.
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TtfFonts {
public:
    /// DejaVu Sans, the game's one typeface (fonts-dejavu-core).
    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    TtfFonts();
    ~TtfFonts();
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    /// `file` empty or unreadable is DejaVu Sans (regular, bold, oblique); null when none opens.
    TTF_Font* Get(const std::string& file, int pixelSize, bool bold, bool italic = false);

    /// Lets TextLayout measure with these fonts, as SdlRenderer draws them.
    static void InstallTextMeasure();

private:
    /// SDL_ttf opened and initialised; false (logged once) when there is no text.
    bool Ready();

    std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> fonts_;
    bool started_ = false;
    bool ready_ = false;
};

}  // namespace engine
