#include "engine/render/Text.h"

#include "engine/render/DrawContext.h"

namespace engine {

bool ParseEnum(std::string_view name, TextAlignment& alignment) {
    if (name == "Left") alignment = TextAlignment::Left;
    else if (name == "Center") alignment = TextAlignment::Center;
    else if (name == "Right") alignment = TextAlignment::Right;
    else return false;
    return true;
}

void Text::Draw(DrawContext& context) const {
    if (text.empty()) return;
    const auto& placed = context.placed();
    context.Out().items.push_back(DrawList::Label{text, fontSize * placed.pixelsPerUnit.y, bold,
                                                  DrawContext::Fade(color, placed.alpha), placed.screenRect,
                                                  alignment, font});
}

}  // namespace engine
