#pragma once
// Fitting one line of text into its rect. Widths come from the backend that draws text (the
// same font files at the same pixel sizes), installed once; without one a text keeps its size.
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class Text;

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
};

}  // namespace engine
