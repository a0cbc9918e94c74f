/*
 * Queues the texture as one picture centred on its placed screen rect, tinted with the inherited
 * alpha; with no texture, or in world space, it queues nothing.
 */
#include "engine/render/RawImage.h"

#include "engine/render/DrawContext.h"

namespace engine {

void RawImage::Draw(DrawContext& context) const {
    if (!texture || Space() == DrawSpace::World) return;
    const auto& placed = context.placed();
    const Rect rect = placed.screenRect;
    context.Out().items.push_back(DrawList::Picture{DrawContext::Fade(color, placed.alpha), rect.center(), rect.size,
                                                    texture.get(), texture->id(), texture->version()});
}

}  // namespace engine
