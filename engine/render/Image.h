#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

/// A UI image; `fillAmount` (0…1) shows part of it, as progress bars do.
class Image : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    float fillAmount = 1;

    template <class V>
    void Describe(V& v) {
        v.Field("sprite", sprite);
        v.Field("color", color);
        v.Field("fillAmount", fillAmount);
    }
};

}  // namespace engine
