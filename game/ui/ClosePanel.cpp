/*
 * Closing runs in two stages: the button's click only sets the animator's trigger, and the
 * animator's OnClosed event later lowers the pop-up counter and destroys the panel object.
 */
#include "game/ui/ClosePanel.h"

#include "game/level/GameManager.h"
#include "game/level/IBootState.h"

namespace game {

void ClosePanel::Start() {
    appInitialize = engine::World::Current().FindObjectOfType<IBootState>(true);
    if (auto* anim = animator.Get()) anim->AnimationEvent("OnClosed").Subscribe(this, &ClosePanel::OnClosed);
    if (auto* button = closeButton.Get()) button->onClick.Subscribe(this, &ClosePanel::DestroyPanel);
    // Counted rather than set, so with two panels open, closing one leaves 1 and not 0.
    ++GameManager::Instance().isPopUpOpen;
    DevLog(appInitialize, "<color=yellow>Pop Up Opened</color>");
}

void ClosePanel::DestroyPanel() {
    auto* anim = animator.Get();
    if (!anim) return;
    anim->SetTrigger(close);
    isClosing = true;
}

void ClosePanel::OnClosed() {
    --GameManager::Instance().isPopUpOpen;
    DevLog(appInitialize, "<color=yellow>Pop Up Closed</color>");
    if (auto* root = panel.Get()) engine::World::Current().Destroy(*root);
}

}  // namespace game
