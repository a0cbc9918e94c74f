#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Drawable.h"
#include "engine/render/Rect.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRun.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
bool ParseEnum(std::string_view name, TextAlignment& alignment);

/// A UI text label, by default one line centred vertically in its rect. With richText its
/// markup (RichText) styles it and names links; with wrap its lines break to fit the rect and
/// start at the top. What it shows is the model; the window backend draws it at the size it
/// has on the screen.
class Text : public Drawable {
public:
    std::string text;
    /// UI units: the line height at the reference resolution.
    float fontSize = 36;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    /// Font file to draw with (languages differ in the fonts that cover them); empty is
    /// the backend's default font.
    std::string font;
    /// Shrinks the line, down to minFontSize, until it fits its rect: a label's length
    /// depends on the language. Rich or wrapped text keeps its size and breaks lines instead.
    bool bestFit = false;
    float minFontSize = 24;
    bool richText = false;
    bool wrap = false;
    /// UI units the wrapped lines are moved up by (scrolling); lines outside the rect are not drawn.
    float scrollOffset = 0;

    /// The line height (UI units) to draw at in a rect of `size` UI units (TextLayout).
    float FittedFontSize(Vec2 size) const;

    template <class V>
    void Describe(V& v) {
        v.Field("text", text);
        v.Field("fontSize", fontSize);
        v.Field("color", color);
        v.Field("alignment", alignment);
        v.Field("bold", bold);
        v.Field("font", font);
        v.Field("bestFit", bestFit);
        v.Field("minFontSize", minFontSize);
        v.Field("richText", richText);
        v.Field("wrap", wrap);
    }

    /// Shows `runs` instead of `text` (already styled text, such as rendered Markdown).
    void SetRuns(TextRuns runs);
    void ClearRuns() { runs_.reset(); }
    /// What is drawn: the runs given, the markup parsed, or the text in the label's style.
    TextRuns Runs() const;
    /// The lines in a rect `width` UI units wide.
    TextLayout::Block Layout(float width) const;
    /// The link under a screen point (pixels, origin bottom left), or empty.
    std::string LinkAt(Vec2 screenPoint) const;

    void Draw(DrawContext& context) const override;
    std::optional<DrawSpace> Space() const override { return UIOnly(); }

    /// The label's own style, where markup and runs start from.
    TextStyle BaseStyle() const { return {color, bold, false, 1, {}, {}}; }

private:
    bool Styled() const { return richText || wrap || runs_.has_value(); }
    /// Where a laid-out piece lands on the screen, for a text placed at `rect` with `scale`
    /// pixels per unit; null when it is outside the rect.
    std::optional<Rect> PieceRect(const TextLayout::Piece& piece, const TextLayout::Block& block, Rect rect,
                                  Vec2 scale) const;

    struct CachedLayout {
        TextRuns runs;
        std::string font;
        float fontSize;
        float width;
        bool wrap;
        TextAlignment alignment;
        TextLayout::Block block;
    };
    std::optional<TextRuns> runs_;
    // Drawn every frame, changed rarely: the last layout is kept.
    mutable std::optional<CachedLayout> layout_;
};

}  // namespace engine
