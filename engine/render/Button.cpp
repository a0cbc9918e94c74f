/*
 * Turns touches into presses and clicks by following one finger at a time. While enabled, a hook
 * runs Track before each frame's updates; it stores the finger's id in fingerId_, from which
 * pressed() and CurrentColor() follow. Disabling drops both hook and finger, so a press never
 * carries over.
 */
#include "engine/render/Button.h"

#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIGraph.h"

namespace engine {

Color Button::CurrentColor() const {
    if (!interactable) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

void Button::OnEnable() {
    gameObject().world().AddFrameHook(FramePhase::BeforeUpdate, this, [this] { Track(); });
}

void Button::OnDisable() {
    gameObject().world().RemoveFrameHooks(this);
    fingerId_ = -1;
}

bool Button::Hits(Vec2 screenPoint) const {
    GameObject* hit = UIGraph::Raycast(gameObject().world(), screenPoint);
    return hit && hit->transform().IsChildOf(transform());  // its label or icon counts as the button
}

void Button::Track() {
    if (!interactable) {
        fingerId_ = -1;
        return;
    }
    const Input& input = gameObject().world().input;
    const Touch* finger = nullptr;
    // A native view's own button must hear its finger; the raycast keeps the game's buttons from it.
    for (const Touch& touch : input.allTouches()) {
        // Only a free button takes a finger, so a second one landing on it is ignored until the
        // first is gone.
        if (fingerId_ < 0 && touch.phase == TouchPhase::Began && Hits(touch.position)) fingerId_ = touch.fingerId;
        if (touch.fingerId == fingerId_) finger = &touch;
    }
    if (!finger) {
        fingerId_ = -1;
        return;
    }
    if (finger->phase == TouchPhase::Canceled) {
        fingerId_ = -1;
    } else if (finger->phase == TouchPhase::Ended) {
        // Released before the listeners run, so they already see the button as not pressed.
        fingerId_ = -1;
        // Tests the rect alone, without a raycast: something that came to cover the button after
        // the press does not stop the click.
        if (RectTransform::ScreenRect(gameObject()).Contains(finger->position)) onClick.Invoke();
    }
}

}  // namespace engine
