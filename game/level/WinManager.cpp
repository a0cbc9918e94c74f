#include "game/level/WinManager.h"

#include "game/ui/ClosePanel.h"
#include "game/level/GameManager.h"

namespace game {

void WinManager::Start() {
    auto* button = nextLevelButton.Get();
    if (!button) return;
    button->onClick.Subscribe(this, &WinManager::NextLevelButtonClicked);
    if (auto* closePanel = GetComponent<ClosePanel>()) button->onClick.Subscribe(closePanel, &ClosePanel::DestroyPanel);
}

void WinManager::NextLevelButtonClicked() {
    // The index was already advanced when the level was completed.
    auto& gameManager = GameManager::Instance();
    gameManager.LoadLevel(gameManager.levelID);
}

}  // namespace game
