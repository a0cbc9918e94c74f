#include "engine/render/Text.h"

#include "engine/render/DrawContext.h"
#include "engine/render/TextLayout.h"

namespace engine {

bool ParseEnum(std::string_view name, TextAlignment& alignment) {
    if (name == "Left") alignment = TextAlignment::Left;
    else if (name == "Center") alignment = TextAlignment::Center;
    else if (name == "Right") alignment = TextAlignment::Right;
    else return false;
    return true;
}

float Text::FittedFontSize(Vec2 size) const { return TextLayout::FittedFontSize(*this, size); }

void Text::Draw(DrawContext& context) const {
    if (text.empty()) return;
    const auto& placed = context.placed();
    // Text that may shrink is fitted to its rect in world units, then scaled to pixels.
    const Vec2 scale = placed.pixelsPerUnit;
    const float lineHeight = scale.x > 0 && scale.y > 0
                                 ? FittedFontSize({placed.screenRect.size.x / scale.x, placed.screenRect.size.y / scale.y})
                                 : fontSize;
    context.Out().items.push_back(DrawList::Label{text, lineHeight * scale.y, bold,
                                                  DrawContext::Fade(color, placed.alpha), placed.screenRect,
                                                  alignment, font});
}

}  // namespace engine
