/*
 * Rebuilds the outline on each draw, in local units with detail from its on-screen size, and
 * shifts it by `offset` before the object's transform applies.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/render/DrawContext.h"

namespace engine {

void ShapeRenderer::Draw(DrawContext& context) const {
    const Transform& t = transform();
    auto outline = ShapeGeometry::Outline(shape, size, cornerRadius, points, context.PixelsAcross(t, size));
    for (Vec2& p : outline) p = p + offset;
    DrawContext::Shape(context.Out(sortingOrder), outline, color, outlineColor, outlineWidth, context.LocalToScreen(t));
}

}  // namespace engine
