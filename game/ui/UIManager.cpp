/*
 * Opens the game's panels from templates, switches the confetti and writes the level label. The
 * panel methods go through ShowPanel, which logs a template that fails and carries on. The label's
 * key and arguments are chosen in one place, LevelLabelText, and then either handed to a
 * LocalizedText or translated at once.
 */
#include "game/ui/UIManager.h"

#include "engine/platform/PlatformLog.h"
#include "game/level/GameManager.h"
#include "game/level/IBootState.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/TextLocalization.h"

namespace game {

void UIManager::Start() {
    // Hidden at the start whatever state the scene gives it; ShowWinPanel switches it on.
    ShowOrHideConfettieEffect(false);
    if (auto* button = settingsButton.Get()) button->onClick.Subscribe(this, &UIManager::ShowSettingsPanel);
    if (auto* button = hintButton.Get())
        button->onClick.Add(engine::DelegateKey::Named(this), [] { GameManager::Instance().HintButtonClicked(); });
}

namespace {
struct LabelText {
    std::string key;
    std::vector<std::string> arguments;
};

// Testers' label names the template too, in a text of its own so each language places it.
LabelText LevelLabelText(int id, bool tester, const std::string* templateId) {
    // Level 12 with template "A7" gives HudLevelTester with both as arguments; a tester without a
    // template gets HudLevel with 12 alone.
    if (tester && templateId) return {"HudLevelTester", {std::to_string(id), *templateId}};
    return {"HudLevel", {std::to_string(id)}};
}
}  // namespace

std::string UIManager::LevelLabel(int id, bool tester, const std::string* templateId) {
    auto label = LevelLabelText(id, tester, templateId);
    return TextLocalization::Translate(label.key, label.arguments);
}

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
        // The index is separate from the shown number id. With 20 entries, 0 to 19 find a
        // template; -1 or 20 leaves templateId null, which falls back to the plain label.
        if (index >= 0 && static_cast<std::size_t>(index) < levels.size())
            templateId = &levels[static_cast<std::size_t>(index)].Id;
    }
    // Through the label's LocalizedText when it has one, so a language change redraws it.
    if (auto* localized = text->gameObject().GetComponent<LocalizedText>()) {
        auto label = LevelLabelText(id, tester, templateId);
        localized->Set(std::move(label.key), std::move(label.arguments));
    } else {
        // Without a LocalizedText the label is translated on the spot, so its font has to be set
        // here along with the text.
        text->text = LevelLabel(id, tester, templateId);
        text->font = TextLocalization::CurrentFont();
    }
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
    // Runs even if the win panel could not be created, since ShowPanel reports that only in the
    // log.
    ShowOrHideConfettieEffect(true);
}

void UIManager::ShowOrHideConfettieEffect(bool state) {
    if (auto* confetti = confettiEffect.Get()) confetti->SetActive(state);
}

}  // namespace game
