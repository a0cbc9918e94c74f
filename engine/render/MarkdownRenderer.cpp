/*
 * Turns the stored Markdown into styled runs on the linked Text, whose scrollOffset is the only
 * record of the scroll position. A hook before each update follows one finger, turning its moves
 * into scrolling and a short touch into a link click. Without a Text nothing is rendered and the
 * scroll reads as 0.
 */
#include "engine/render/MarkdownRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/MarkdownText.h"
#include "engine/render/RectTransform.h"

namespace engine {
namespace {
// A finger that moved less than this was a tap, not a drag.
constexpr float kTapSlopPixels = 12;
}  // namespace

void MarkdownRenderer::SetSource(std::string markdown) {
    source_ = std::move(markdown);
    Render();
    SetScroll(0);
}

void MarkdownRenderer::Render() {
    Text* label = text.Get();
    if (!label) return;
    label->wrap = true;
    label->SetRuns(MarkdownText::ToRuns(source_, label->BaseStyle()));
}

float MarkdownRenderer::Scroll() const {
    const Text* label = text.Get();
    return label ? label->scrollOffset : 0;
}

float MarkdownRenderer::MaxScroll() const {
    const Text* label = text.Get();
    if (!label) return 0;
    const auto placed = RectTransform::Place(label->gameObject());
    const Vec2 scale = placed.pixelsPerUnit;
    // Both scales are divisors below.
    if (scale.x <= 0 || scale.y <= 0) return 0;
    // Layout works in UI units: at 2 pixels per unit, a rect of 600 by 800 pixels is 300 by 400
    // units, so a document 900 units high scrolls by up to 500.
    const float height = label->Layout(placed.screenRect.size.x / scale.x).height;
    return std::max(0.0f, height - placed.screenRect.size.y / scale.y);
}

void MarkdownRenderer::SetScroll(float offset) {
    if (Text* label = text.Get()) label->scrollOffset = std::clamp(offset, 0.0f, MaxScroll());
}

void MarkdownRenderer::Start() { Render(); }

void MarkdownRenderer::OnEnable() {
    gameObject().world().AddFrameHook(FramePhase::BeforeUpdate, this, [this] { Track(); });
}

void MarkdownRenderer::OnDisable() {
    gameObject().world().RemoveFrameHooks(this);
    // Forgets the finger, so enabling again does not resume an old drag.
    fingerId_ = -1;
}

void MarkdownRenderer::Track() {
    const Text* label = text.Get();
    if (!label) return;
    const Rect area = RectTransform::ScreenRect(label->gameObject());
    const Touch* finger = nullptr;
    for (const Touch& touch : gameObject().world().input.touches()) {
        // One finger is followed at a time, and it must go down inside the text; -1 means none.
        if (fingerId_ < 0 && touch.phase == TouchPhase::Began && area.Contains(touch.position)) {
            fingerId_ = touch.fingerId;
            dragged_ = 0;
        }
        if (touch.fingerId == fingerId_) finger = &touch;
    }
    // The finger is no longer among the touches, so the next one can be taken.
    if (!finger) {
        fingerId_ = -1;
        return;
    }
    const float pixelsPerUnit = RectTransform::Place(label->gameObject()).pixelsPerUnit.y;
    if (finger->phase == TouchPhase::Moved && pixelsPerUnit > 0) {
        // Adds up the path, not the distance from the start, so a finger that goes out and back
        // still counts as a drag.
        dragged_ += std::abs(finger->deltaPosition.y) + std::abs(finger->deltaPosition.x);
        // Screen y grows upwards: dragging up moves the document up.
        SetScroll(Scroll() + finger->deltaPosition.y / pixelsPerUnit);
    }
    if (finger->phase == TouchPhase::Canceled) fingerId_ = -1;
    // A cancelled touch stops here and opens no link.
    if (finger->phase != TouchPhase::Ended) return;
    fingerId_ = -1;
    if (dragged_ >= kTapSlopPixels) return;
    if (std::string link = label->LinkAt(finger->position); !link.empty()) onLinkClicked.Invoke(link);
}

}  // namespace engine
