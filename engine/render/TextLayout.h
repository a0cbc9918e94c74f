#pragma once
// Fitting one line of text into its rect, and laying styled runs out in lines. Widths come
// from the backend that draws text (the same font files at the same pixel sizes), installed
// once; without one a text keeps its size and runs are laid out with an estimated width.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/TextRun.h"

namespace engine {

class Text;
enum class TextAlignment;

class TextLayout {
public:
    /// Width in pixels of one line drawn with `font` (a font file; empty is the default font)
    /// at a glyph size of `pixelSize` pixels.
    using Measure = std::function<float(std::string_view text, const std::string& font, bool bold, int pixelSize)>;

    /// Main thread. An empty function uninstalls.
    static void Install(Measure measure);
    static bool CanMeasure();

    /// Glyph size in pixels for a line `lineHeight` pixels high: a font's em is a little
    /// larger than its capitals, and 0.8 of the line reads as the size the layout asked for.
    static int PixelSize(float lineHeight);
    /// Width in UI units of `text` drawn `fontSize` units high, measured at one pixel per unit.
    static float Width(const Text& text, float fontSize);
    /// The line height `text` is drawn at in a rect of `size` UI units: its own fontSize, or
    /// with bestFit the largest whole size from minFontSize up to fontSize that fits the rect
    /// (minFontSize when none does).
    static float FittedFontSize(const Text& text, Vec2 size);

    /// A stretch of one line in one style, in UI units from the top left of the laid-out block
    /// (y grows downwards).
    struct Piece {
        std::string text;
        TextStyle style;
        Vec2 position;
        float width = 0;
        float lineHeight = 0;  // of the piece's line
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    struct Block {
        std::vector<Piece> pieces;
        float height = 0;
    };
    /// Lays `runs` out at `fontSize` (UI units) with `font`. With `wrap`, lines break between
    /// words to fit `width`, and inside a word (text without spaces, as in Japanese) that is
    /// wider than a line; without it only '\n' breaks lines.
    static Block LayOut(const TextRuns& runs, const std::string& font, float fontSize, float width, bool wrap,
                        TextAlignment alignment);
    /// Width in UI units of `text` in `style` at `fontSize`: measured, or estimated when no
    /// backend measures.
    static float RunWidth(std::string_view text, const TextStyle& style, const std::string& font, float fontSize);
};

}  // namespace engine
