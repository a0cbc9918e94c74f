#pragma once
#include <string>

#include "engine/render/Drawable.h"

namespace engine {

/// A UI image filling its rect: the sprite (a packaged PNG, see Sprites) tinted by `color`,
/// or a flat rounded panel in `color` when there is no such sprite. `fillAmount` (0…1)
/// shows the left part of it, as progress bars do.
class Image : public Drawable {
public:
    std::string sprite;
    Color color = Color::White();
    float fillAmount = 1;
    /// Whether the image takes touches (and so blocks the UI under it).
    bool raycastTarget = true;
    /// Corner radius of the flat panel drawn without a sprite, in UI units.
    float cornerRadius = 0;

    template <class V>
    void Describe(V& v) {
        v.Field("sprite", sprite);
        v.Field("color", color);
        v.Field("fillAmount", fillAmount);
        v.Field("raycastTarget", raycastTarget);
        v.Field("cornerRadius", cornerRadius);
    }

    /// Sizes the object's RectTransform to the sprite's pixels; nothing changes when the
    /// object has no RectTransform or the sprite is not packaged.
    void SetNativeSize();

    void Draw(DrawContext& context) const override;
};

}  // namespace engine
