#pragma once
#include "engine/backend/sdl/WindowOverlay.h"

namespace BrenmoorGames::Toolkin {

class DebugPanel;

/// Draws the debug panel's model with Dear ImGui over the game: one collapsible section
/// per category, its entries in panel order, an editor for each view that has a setter
/// and a button for each action. The model counts as initialized while the ImGui context
/// exists. Button actions run on the main thread from the dispatcher, after the frame
/// that drew them. F12 reaches the game while open, so the game can close the panel.
class DebugPanelWindow final : public engine::WindowOverlay {
public:
    explicit DebugPanelWindow(DebugPanel& panel);

    void OnContextCreated() override;
    void OnContextDestroyed() override;
    bool IsOpen() const override;
    std::optional<engine::Key> PassThroughKey() const override { return engine::Key::F12; }
    void Build() override;

private:
    DebugPanel& panel_;
};

}  // namespace BrenmoorGames::Toolkin
