#include "engine/render/RectTransform.h"

#include "engine/core/World.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// A layout rect plus the map from UI units to screen pixels: p -> offset + scale * p.
struct Frame {
    Rect layout;
    Vec2 offset;
    Vec2 scale;
    float alpha;
};

Frame CanvasFrame(const GameObject& object, const Canvas* canvas) {
    Vec2 screen = Canvas::ScreenSize(object.world());
    float factor = Canvas::ScaleFactor(screen, canvas ? canvas->referenceResolution : Canvas::kReferenceResolution);
    return Frame{{{0, 0}, screen * (1.0f / factor)}, {0, 0}, {factor, factor}, 1};
}

// The frame of `object` inside its parent's frame `up`.
Frame ChildFrame(const GameObject& object, const Frame& up) {
    const auto* rect = object.GetComponent<RectTransform>();
    Frame frame = up;
    if (rect) frame.layout = rect->LayoutIn(up.layout);
    Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    Vec2 pivotPoint = frame.layout.position + Mul(pivot, frame.layout.size);
    Vec2 s = object.transform().localScale.xy();
    // Scaling about the pivot: p -> pivot + s * (p - pivot), then the parent's map.
    frame.offset = up.offset + Mul(up.scale, pivotPoint - Mul(s, pivotPoint));
    frame.scale = Mul(up.scale, s);
    frame.alpha = up.alpha * (rect ? rect->alpha : 1);
    return frame;
}

Frame FrameOf(const GameObject& object) {
    if (const auto* canvas = object.GetComponent<Canvas>()) return CanvasFrame(object, canvas);
    const Transform* parent = object.transform().parent();
    return ChildFrame(object, parent ? FrameOf(parent->gameObject()) : CanvasFrame(object, nullptr));
}

}  // namespace

Rect RectTransform::LayoutIn(Rect parent) const {
    Vec2 lo = parent.position + Mul(anchorMin, parent.size);
    Vec2 hi = parent.position + Mul(anchorMax, parent.size);
    Vec2 size = (hi - lo) + sizeDelta;
    // The anchors' reference point is where the pivot would sit inside the anchor span.
    Vec2 reference = lo + Mul(pivot, hi - lo);
    Vec2 pivotPoint = reference + anchoredPosition;
    return Rect{pivotPoint - Mul(pivot, size), size};
}

RectTransform::Placement RectTransform::Place(const GameObject& object) {
    Frame frame = FrameOf(object);
    Vec2 corner = frame.offset + Mul(frame.scale, frame.layout.position);
    Vec2 size = Mul(frame.scale, frame.layout.size);
    return Placement{{corner, size}, frame.scale, frame.alpha};
}

}  // namespace engine
