#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

/// A pressable UI element. A finger that goes down on it (with nothing drawn over it
/// that takes touches) presses it; lifting that finger inside its rect clicks it, lifting
/// outside or losing the finger lets it go. Touches are read before the frame's updates,
/// so listeners run in the frame the finger lifts, in the order they were added.
class Button : public Component {
public:
    bool interactable = true;
    /// Tints of the button's Image in each state.
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Event<> onClick;

    template <class V>
    void Describe(V& v) {
        v.Field("interactable", interactable);
        v.Field("normalColor", normalColor);
        v.Field("pressedColor", pressedColor);
        v.Field("disabledColor", disabledColor);
    }

    bool pressed() const { return fingerId_ >= 0; }
    Color CurrentColor() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Track();
    bool Hits(Vec2 screenPoint) const;

    int fingerId_ = -1;
};

}  // namespace engine
