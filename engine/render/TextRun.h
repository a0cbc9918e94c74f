#pragma once
// A stretch of text drawn in one style: what rich-text markup and Markdown turn into.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct TextStyle {
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
    /// Times the text's font size.
    float scale = 1;
    /// Font file; empty is the text's own font.
    std::string font;
    /// What a tap on this stretch names; empty for plain text.
    std::string link;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    /// '\n' breaks the line.
    std::string text;
    TextStyle style;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

using TextRuns = std::vector<TextRun>;

}  // namespace engine
