#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Rect.h"

namespace engine {

/// Where a UI element sits inside its parent's rect. The anchors are fractions of the
/// parent rect (equal anchors pin a point, unequal ones stretch with the parent);
/// `sizeDelta` is the size beyond the anchors' span, `anchoredPosition` moves the pivot
/// from the anchors' reference point, both in UI units. The object's local scale shrinks
/// or grows the element and its children about the pivot.
///
/// A UI object without a RectTransform fills its parent; the top of a UI tree lays out in
/// its Canvas's rect, or the screen at the reference resolution when there is no Canvas.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    /// 0…1; multiplies the opacity of this element and everything under it.
    float alpha = 1;

    template <class V>
    void Describe(V& v) {
        v.Field("anchorMin", anchorMin);
        v.Field("anchorMax", anchorMax);
        v.Field("pivot", pivot);
        v.Field("anchoredPosition", anchoredPosition);
        v.Field("sizeDelta", sizeDelta);
        v.Field("alpha", alpha);
    }

    /// The element's rect inside a parent rect, before any scale.
    Rect LayoutIn(Rect parent) const;
    /// As drawn: screen pixels, origin at the bottom left, scales applied.
    Rect ScreenRect() const { return ScreenRect(gameObject()); }

    /// Where an object of a UI tree is drawn.
    struct Placement {
        Rect screenRect;   // pixels, origin at the bottom left
        Vec2 pixelsPerUnit;  // screen pixels per UI unit, after the scales: text sizes use it
        float alpha = 1;   // product of the alphas from the tree's top down to the object
    };
    static Placement Place(const GameObject& object);
    static Rect ScreenRect(const GameObject& object) { return Place(object).screenRect; }
};

}  // namespace engine
