#pragma once
#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

namespace engine {

/// A UI image showing a texture made at run time, stretched over its rect; nothing
/// without one.
class RawImage : public Drawable {
public:
    static constexpr std::string_view kTypeName = "RawImage";

    Color color = Color::White();
    std::shared_ptr<Texture> texture;

    template <class V>
    void Describe(V& v) {
        v.Field("color", color);
    }

    void Draw(DrawContext& context) const override;
};

}  // namespace engine
