#include "engine/render/InputField.h"

#include "engine/core/World.h"
#include "engine/render/UIGraph.h"

namespace engine {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

}  // namespace

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::Type(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t end = i + 1;
        while (end < typed.size() && IsContinuation(typed[end])) ++end;
        if (characterLimit > 0 && CodePoints(text) >= static_cast<std::size_t>(characterLimit)) return;
        text.append(typed.substr(i, end - i));
        i = end;
    }
}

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
    gameObject().world().AddFrameHook(FramePhase::BeforeUpdate, this, [this] { Track(); });
}

void InputField::OnDisable() {
    gameObject().world().RemoveFrameHooks(this);
    DeactivateInputField();
}

void InputField::Track() {
    for (const Touch& touch : gameObject().world().input.touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        GameObject* hit = UIGraph::Raycast(gameObject().world(), touch.position);
        if (hit && hit->transform().IsChildOf(transform())) ActivateInputField();
        else DeactivateInputField();
    }
}

}  // namespace engine
