#pragma once
#include "engine/render/Text.h"
#include "game/SceneSingleton.h"

namespace game {

/// The HUD and the result panels of the game scene.
class UIManager : public SceneSingleton<UIManager> {
public:
    static constexpr std::string_view kTypeName = "UIManager";

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> failPanel;
    engine::Ref<engine::GameObject> noInternetPanel;
    engine::Ref<engine::GameObject> noAdsFillPanel;
    engine::Ref<engine::GameObject> confetti;

    template <class V>
    void Describe(V& v) {
        v.Field("levelText", levelText);
        v.Field("winPanel", winPanel);
        v.Field("failPanel", failPanel);
        v.Field("noInternetPanel", noInternetPanel);
        v.Field("noAdsFillPanel", noAdsFillPanel);
        v.Field("confetti", confetti);
    }

    void SetLevelText(int shownLevel);
    void ShowWinPanel();
    void ShowFailPanel();
    void ShowNoInternetPanel();
    void ShowNoAdsFillPanel();
    /// Hides every result panel (a new level is on screen).
    void HidePanels();
};

}  // namespace game
