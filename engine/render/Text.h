#pragma once
#include <string>
#include <string_view>

#include "engine/render/Drawable.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
bool ParseEnum(std::string_view name, TextAlignment& alignment);

/// A UI text label on one line, centred vertically in its rect. What it shows is the
/// model; the window backend draws it at the size it has on the screen.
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
    /// depends on the language.
    bool bestFit = false;
    float minFontSize = 24;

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
    }

    void Draw(DrawContext& context) const override;
    std::optional<DrawSpace> Space() const override { return UIOnly(); }
};

}  // namespace engine
