/*
 * Holds a UTF-8 string edited by whole code points, and the flag that says whether it is being
 * edited. While the field is enabled, a hook before each update turns new touches into focus or
 * the end of editing. Disabling removes the hook and ends the editing too, so listeners still get
 * the text.
 */
#include "engine/render/InputField.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/UIGraph.h"

namespace engine {
namespace {

// Continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

}  // namespace

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at once instead of
    // raising it twice.
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::Type(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t end = i + 1;
        while (end < typed.size() && IsContinuation(typed[end])) ++end;
        // Checked before each character: with a limit of 5 and "abcd" held, typing "éx" adds "é"
        // and drops "x".
        if (characterLimit > 0 && CodePoints(text) >= static_cast<std::size_t>(characterLimit)) return;
        text.append(typed.substr(i, end - i));
        i = end;
    }
}

// Continuation bytes go first, then the lead byte, so "é" (C3 A9) loses both.
void InputField::DeleteBackward() {
    while (!text.empty() && IsContinuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

InputField* InputField::Focused(const World& world) {
    for (InputField* field : world.FindObjectsOfType<InputField>())
        if (field->focused_ && field->enabled()) return field;
    return nullptr;
}

void InputField::OnEnable() {
    Drawable::OnEnable();
    gameObject().world().AddFrameHook(FramePhase::BeforeUpdate, this, [this] { Track(); });
}

void InputField::OnDisable() {
    Drawable::OnDisable();
    gameObject().world().RemoveFrameHooks(this);
    DeactivateInputField();
}

void InputField::Track() {
    for (const Touch& touch : gameObject().world().input.touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        GameObject* hit = UIGraph::Raycast(gameObject().world(), touch.position);
        // A touch that hits nothing also ends the editing.
        if (hit && hit->transform().IsChildOf(transform())) ActivateInputField();
        else DeactivateInputField();
    }
}

void InputField::Draw(DrawContext& context) const {
    const auto& placed = context.placed();
    const Rect rect = placed.screenRect;
    const Color ink = DrawContext::Fade({0.24f, 0.23f, 0.42f, 1}, placed.alpha);
    DrawList& list = context.Out();
    float radius = std::min(rect.size.x, rect.size.y) * 0.25f;
    auto box = ShapeGeometry::Outline(ShapeKind::RoundedBox, rect.size, radius, {}, rect.size.x);
    for (Vec2& p : box) p = p + rect.center();
    // Drawn first and 3 larger, so a rim of ink shows around the white box.
    DrawContext::Polygon(list, ShapeGeometry::Grow(box, 3), ink, DrawContext::Identity());
    DrawContext::Polygon(list, std::move(box), DrawContext::Fade(Color::White(), placed.alpha), DrawContext::Identity());
    Rect inner{rect.position + Vec2{radius, 0}, rect.size - Vec2{2 * radius, 0}};
    DrawList::Label label;
    label.text = text;
    label.pixelSize = rect.size.y * 0.55f;
    label.color = ink;
    label.rect = inner;
    label.alignment = TextAlignment::Left;
    list.items.emplace_back(std::move(label));
}

}  // namespace engine
