#include "game/level/FailManager.h"

#include "game/ui/ClosePanel.h"
#include "game/level/GameManager.h"

namespace game {
namespace {
// The panel closes even when the action is refused (no connection, no ad): the player is
// shown the matching pop-up instead.
void ThenClose(engine::Button& button, ClosePanel* closePanel) {
    if (closePanel) button.onClick.Subscribe(closePanel, &ClosePanel::DestroyPanel);
}
}  // namespace

void FailManager::Start() {
    auto* closePanel = GetComponent<ClosePanel>();
    if (auto* skip = skipLevelButton.Get()) {
        skip->onClick.Subscribe(this, &FailManager::SkipButtonClicked);
        ThenClose(*skip, closePanel);
    }
    if (auto* restart = restartLevelButton.Get()) {
        restart->onClick.Subscribe(this, &FailManager::RestartButtonClicked);
        ThenClose(*restart, closePanel);
    }
}

void FailManager::SkipButtonClicked() { GameManager::Instance().SkipButtonClicked(); }
void FailManager::RestartButtonClicked() { GameManager::Instance().RestartLevel(); }

}  // namespace game
