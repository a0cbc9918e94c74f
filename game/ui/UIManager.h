#pragma once
#include <string>

#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "game/SceneSingleton.h"

namespace game {

/// The HUD of the game scene: the level number, the confetti, and the pop-up panels, each
/// a packaged template instantiated at the scene root on demand (its ClosePanel destroys it).
class UIManager : public SceneSingleton<UIManager> {
public:
    static constexpr std::string_view kTypeName = "UIManager";

    engine::Ref<engine::Text> levelText;
    std::string settingsPanelTemplate = "Panels/SettingsPanel";
    std::string noInternetPanelTemplate = "Panels/NoInternetPanel";
    std::string noAdsFillPanelTemplate = "Panels/NoAdsFillPanel";
    std::string winPanelTemplate = "Panels/WinPanel";
    std::string failPanelTemplate = "Panels/FailPanel";
    engine::Ref<engine::GameObject> confettiEffect;
    /// The HUD's gear button; opens the settings panel.
    engine::Ref<engine::Button> settingsButton;
    /// The HUD's hint button; asks GameManager for a hint, with its gating.
    engine::Ref<engine::Button> hintButton;

    template <class V>
    void Describe(V& v) {
        v.Field("levelText", levelText);
        v.Field("settingsPanelTemplate", settingsPanelTemplate);
        v.Field("noInternetPanelTemplate", noInternetPanelTemplate);
        v.Field("noAdsFillPanelTemplate", noAdsFillPanelTemplate);
        v.Field("winPanelTemplate", winPanelTemplate);
        v.Field("failPanelTemplate", failPanelTemplate);
        v.Field("confettiEffect", confettiEffect);
        v.Field("settingsButton", settingsButton);
        v.Field("hintButton", hintButton);
    }

    void Start() override;

    /// "Level 12"; testers also see the template id of the entry being played: "Level 12(L7)".
    void SetLevelText(int id);
    void ShowSettingsPanel();
    void ShowNoInternetPanel();
    void ShowNoAdsFillPanel();
    void ShowWinPanel();
    void ShowFailPanel();
    void ShowOrHideConfettieEffect(bool state);

    /// The HUD text for shown level `id`; `templateId` is appended for testers when known.
    static std::string LevelLabel(int id, bool tester, const std::string* templateId);

private:
    void ShowPanel(const std::string& panelTemplate);
};

}  // namespace game
