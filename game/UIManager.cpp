/*
 * Drives the level caption, the panels and the confetti. Start hides the confetti and hooks up the
 * settings button; later calls create panels from template names, all through ShowPanel, which
 * logs a template that cannot be instantiated. Winning also switches the confetti on.
 */
#include "game/UIManager.h"

#include "engine/platform/PlatformLog.h"
#include "game/GameManager.h"
#include "game/IBootState.h"

namespace game {

void UIManager::Start() {
    ShowOrHideConfettieEffect(false);
    if (auto* button = settingsButton.Get()) button->onClick.Subscribe(this, &UIManager::ShowSettingsPanel);
}

// A tester on level 12 with template id "A7" sees "Level 12(A7)"; anyone else, or a null id, gets
// "Level 12".
std::string UIManager::LevelLabel(int id, bool tester, const std::string* templateId) {
    std::string label = "Level " + std::to_string(id);
    if (tester && templateId) label += "(" + *templateId + ")";
    return label;
}

// The number shown comes from the caller, while the template id is looked up by GameManager's
// levelID, a zero-based index into the level order.
void UIManager::SetLevelText(int id) {
    auto* text = levelText.Get();
    if (!text) return;
    const auto* boot = engine::World::Current().FindObjectOfType<IBootState>(true);
    const bool tester = boot && boot->IsTester();
    const std::string* templateId = nullptr;
    if (tester) {
        // A stored index beyond a shortened level order has no entry to name.
        const auto& levels = boot->LevelOrderInUse().levels;
        const int index = GameManager::Instance().levelID;
        if (index >= 0 && static_cast<std::size_t>(index) < levels.size())
            templateId = &levels[static_cast<std::size_t>(index)].Id;
    }
    text->text = LevelLabel(id, tester, templateId);
}

void UIManager::ShowPanel(const std::string& panelTemplate) {
    if (!engine::World::Current().InstantiateResource(panelTemplate))
        engine::LogError(kTypeName, "the panel template \"" + panelTemplate + "\" could not be shown");
}

void UIManager::ShowSettingsPanel() { ShowPanel(settingsPanelTemplate); }
void UIManager::ShowNoInternetPanel() { ShowPanel(noInternetPanelTemplate); }
void UIManager::ShowNoAdsFillPanel() { ShowPanel(noAdsFillPanelTemplate); }
void UIManager::ShowFailPanel() { ShowPanel(failPanelTemplate); }

void UIManager::ShowWinPanel() {
    ShowPanel(winPanelTemplate);
    ShowOrHideConfettieEffect(true);
}

void UIManager::ShowOrHideConfettieEffect(bool state) {
    if (auto* confetti = confettiEffect.Get()) confetti->SetActive(state);
}

}  // namespace game
