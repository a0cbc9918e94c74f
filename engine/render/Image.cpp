/*
 * Draws a UI image in one of three ways, depending on what the context finds for the sprite: a PNG
 * becomes one sprite item, vector art becomes polygons cut at the fill edge, and anything else a
 * rounded panel built at the filled width. An image in the world skips all this and hands its
 * sprite and colour to the context.
 */
#include "engine/render/Image.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Button.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/Sprites.h"

namespace engine {

void Image::SetNativeSize() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    if (auto size = Sprites::PixelSize(gameObject().world().resources(), sprite)) {
        // With both anchors at one point the parent's size no longer adds to the rect, so
        // sizeDelta alone sets it.
        rect->anchorMax = rect->anchorMin;
        rect->sizeDelta = *size;
    }
}

void Image::Draw(DrawContext& context) const {
    if (Space() == DrawSpace::World) {
        context.WorldSprite(gameObject(), sprite, color, {}, false, std::nullopt);
        return;
    }
    const auto& placed = context.placed();
    const Rect rect = placed.screenRect;
    Color tint = color;
    if (auto* button = GetComponent<Button>()) tint = DrawContext::Tint(tint, button->CurrentColor());
    tint = DrawContext::Fade(tint, placed.alpha);
    const auto& art = context.Art(sprite);
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    DrawList& list = context.Out();
    if (art.png) {
        list.items.push_back(DrawList::Sprite{*art.png, rect.center(), rect.size, 0, tint, fill, false});
    } else if (art.vector) {
        DrawList layers;
        DrawContext::VectorSpriteLayers(layers, *art.vector, rect.center(), rect.size, {}, tint,
                                        std::max(rect.size.x, rect.size.y), DrawContext::Identity());
        // A rect from x = 100, 200 wide, with a fill of 0.25 is cut at x = 150. Polygons left
        // empty by the cut are dropped.
        const float cut = rect.xMin() + rect.size.x * fill;
        for (auto& item : layers.items) {
            auto& polygon = std::get<DrawList::Polygon>(item);
            if (fill < 1) polygon.points = ShapeGeometry::ClipRight(polygon.points, cut);
            if (!polygon.points.empty()) list.items.push_back(std::move(polygon));
        }
    } else if (fill > 0) {
        // The outline is centred on the origin, so moving it by half the filled size keeps the
        // left edge in place.
        Vec2 size{rect.size.x * fill, rect.size.y};
        auto outline = ShapeGeometry::Outline(ShapeKind::RoundedBox, size, cornerRadius * placed.pixelsPerUnit.y, {},
                                              std::max(size.x, size.y));
        Vec2 at = rect.position + size * 0.5f;
        for (Vec2& p : outline) p = p + at;
        DrawContext::Polygon(list, std::move(outline), tint, DrawContext::Identity());
    }
}

}  // namespace engine
