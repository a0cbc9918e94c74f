#include "engine/render/Image.h"

#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Sprites.h"

namespace engine {

void Image::SetNativeSize() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    if (auto size = Sprites::PixelSize(gameObject().world().resources(), sprite)) {
        rect->anchorMax = rect->anchorMin;
        rect->sizeDelta = *size;
    }
}

}  // namespace engine
