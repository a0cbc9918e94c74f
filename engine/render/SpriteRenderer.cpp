/*
 * Hands the object and the sprite's fields to the draw context unchanged.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawContext.h"

namespace engine {

void SpriteRenderer::Draw(DrawContext& context) const {
    context.WorldSprite(gameObject(), sprite, color, size, flipX, sortingOrder, points);
}

}  // namespace engine
