#include "game/UIManager.h"

namespace game {
namespace {
void Show(const engine::Ref<engine::GameObject>& panel, bool visible) {
    if (auto* go = panel.Get()) go->SetActive(visible);
}
}  // namespace

void UIManager::SetLevelText(int shownLevel) {
    if (auto* text = levelText.Get()) text->text = "Level " + std::to_string(shownLevel);
}

void UIManager::ShowWinPanel() {
    Show(winPanel, true);
    Show(confetti, true);
}
void UIManager::ShowFailPanel() { Show(failPanel, true); }
void UIManager::ShowNoInternetPanel() { Show(noInternetPanel, true); }
void UIManager::ShowNoAdsFillPanel() { Show(noAdsFillPanel, true); }

void UIManager::HidePanels() {
    for (auto* panel : {&winPanel, &failPanel, &noInternetPanel, &noAdsFillPanel}) Show(*panel, false);
}

}  // namespace game
