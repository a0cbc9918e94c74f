#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

/// A UI text label. What it shows is the model; the window backend draws it.
class Text : public Component {
public:
    std::string text;
    float fontSize = 36;
    Color color = Color::White();

    template <class V>
    void Describe(V& v) {
        v.Field("text", text);
        v.Field("fontSize", fontSize);
        v.Field("color", color);
    }
};

}  // namespace engine
