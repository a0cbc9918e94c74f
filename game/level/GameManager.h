#pragma once
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "game/SceneSingleton.h"

namespace BrenmoorGames::RatovaModule {
class RatovaConfig;
}

namespace game {

class IBootState;
class ILevelFlowGate;
class UIManager;
class SoundManager;
class EventManager;
class CrossPromoManager;

/// The controller of the game scene: which level template is on screen, the player's
/// progress in the preferences store, and the actions of the HUD and result panels.
/// Two numbers stay separate: the template index `levelID` (1-based into the level order,
/// wrapping after the last) and the shown level number `currentLevelId` (always rising).
class GameManager : public SceneSingleton<GameManager> {
public:
    static constexpr std::string_view kTypeName = "GameManager";

    /// The rating module's configuration; the packaged one unless set. Read by the rating check.
    const BrenmoorGames::RatovaModule::RatovaConfig* ratovaConfig = nullptr;
    int levelID = 1;
    int currentLevelId = 1;
    const std::string levelPrefs = "LevelID";
    const std::string currentLevelPrefs = "CurrentLevelID";
    engine::Ref<engine::GameObject> level;
    int isPopUpOpen = 0;
    const IBootState* appInitialize = nullptr;
    engine::Ref<UIManager> uiManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<EventManager> eventManager;
    engine::Ref<CrossPromoManager> crossPromoManager;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void LoadLevel(int id);
    void NextLevelButtonClicked();
    void NextLevel();
    void RestartLevel();
    void RestartButtonClicked();
    void SkipButtonClicked();
    void SkipLevel();
    void HintButtonClicked();
    void ShowHint();

    void StartLevelEvent();
    void ComplateLevelEvent();
    void FailLevelEvent();

    void DebugNextLevelButton();
    void DebugPreviousLevelButton();
    void DebugLevelSelectorButtonClicked(int id);
    void DebugHintButtonClicked();

    int LevelCount() const;

private:
    void AdvanceAndStoreShownNumber();
    void SaveProgress();
    ILevelFlowGate* Gate() const;
    void Paid(std::function<void()> action);

    // Template 1 is on screen in place of a stored index the level order does not have; the
    // stored index stays until the player moves on.
    bool standIn_ = false;
};

}  // namespace game
