#pragma once
// The game scene with helpers for pop-up panels: find a shown panel and tap its buttons
// through scripted touches, as a player would.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/Animator.h"
#include "engine/render/Button.h"
#include "engine/render/RectTransform.h"
#include "game/ui/ClosePanel.h"
#include "game/GameSceneFixture.h"

namespace testsupport {

class PanelFixture : public GameSceneFixture {
protected:
    /// The shown panel with this root name, or null.
    engine::GameObject* Panel(std::string_view name) {
        for (auto* scene : world().loadedScenes())
            for (auto* root : scene->rootObjects())
                if (root->name == name && !root->destroyPending()) return root;
        return nullptr;
    }
    engine::Button& ButtonAt(engine::GameObject& panel, std::string_view path) {
        auto* node = panel.transform().Find(path);
        EXPECT_TRUE(node) << path;
        return *node->gameObject().GetComponent<engine::Button>();
    }
    /// A finger down on the button's centre in the next frame and up in the one after.
    void Tap(const engine::Button& button) {
        auto centre = engine::RectTransform::ScreenRect(button.gameObject()).center();
        int next = static_cast<int>(world().clock.frameCount()) + 1;
        headless.script().TouchDown(next, 0, centre);
        headless.script().TouchUp(next + 1, 0, centre);
        headless.Step(2);
    }
    static game::ClosePanel& Closer(engine::GameObject& panel) { return *panel.GetComponent<game::ClosePanel>(); }
    int popUps() { return gm().isPopUpOpen; }
};

}  // namespace testsupport
