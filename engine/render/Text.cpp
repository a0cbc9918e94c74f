#include "engine/render/Text.h"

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

}  // namespace engine
