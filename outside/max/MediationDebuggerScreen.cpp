/*
 * Puts a debugger panel made from a template over the game and keeps its body text up to date.
 * Open wires the close button, SetText writes into the panel, and both the button and the
 * destructor destroy it through the shared root_ reference.
 */
#include "outside/max/MediationDebuggerScreen.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"

namespace outside {

std::unique_ptr<MediationDebuggerScreen> MediationDebuggerScreen::Open(engine::World& world) {
    engine::GameObject* root = world.InstantiateResource(kTemplate);
    if (!root) {
        engine::LogError("Outside-Max", fmt::format("cannot make its mediation debugger from \"{}\"", kTemplate));
        return nullptr;
    }
    world.DontDestroyOnLoad(*root);
    std::unique_ptr<MediationDebuggerScreen> screen(new MediationDebuggerScreen(world));
    screen->root_ = root;
    auto* close = root->transform().Find("Window/CloseButton");
    // Closing destroys the panel's objects but not the screen object, so root_ is reset and later
    // SetText calls find nothing to write to.
    if (auto* button = close ? close->gameObject().GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(engine::DelegateKey::Named(screen.get()), [&world, raw = screen.get()] {
            if (auto* open = raw->root_.Get()) world.Destroy(*open);
            raw->root_.Reset();
        });
    return screen;
}

MediationDebuggerScreen::~MediationDebuggerScreen() {
    if (auto* root = root_.Get()) world_.Destroy(*root);
}

void MediationDebuggerScreen::SetText(const std::string& text) {
    engine::GameObject* root = root_.Get();
    auto* body = root ? root->transform().Find("Window/Body") : nullptr;
    // An unchanged text is not assigned again.
    if (auto* label = body ? body->gameObject().GetComponent<engine::Text>() : nullptr)
        if (label->text != text) label->text = text;
}

}  // namespace outside
