#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/audio/AudioComponents.h"
#include "engine/input/Joystick.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/AdRevenueManager.h"
#include "game/BannerClearance.h"
#include "game/ClosePanel.h"
#include "game/Collectible.h"
#include "game/CrossPromoManager.h"
#include "game/CustomCrossPromoCard.h"
#include "game/CustomRateUsPanel.h"
#include "game/CustomStarRateButton.h"
#include "game/DebugManager.h"
#include "game/EventManager.h"
#include "game/FailManager.h"
#include "game/FailReason.h"
#include "game/FirstLevelLesson.h"
#include "game/GameManager.h"
#include "game/HapticManager.h"
#include "game/LarvaTweenAnimation.h"
#include "game/LessonHand.h"
#include "game/LimitHint.h"
#include "game/LimitHintDemo.h"
#include "game/Level.h"
#include "game/MusicButton.h"
#include "game/PanelFeedback.h"
#include "game/PlayerMovementController.h"
#include "game/PlayerMovementControllerForDorOziz.h"
#include "game/Rope.h"
#include "game/RopeForDorOziz.h"
#include "game/Saw.h"
#include "game/SettingsObject.h"
#include "game/SoundButton.h"
#include "game/SoundManager.h"
#include "game/Spinner.h"
#include "game/UIManager.h"
#include "game/UIState.h"
#include "game/VibrationButton.h"
#include "game/WinManager.h"
#include "game/localization/LocalizationVariableResolver.h"
#include "game/localization/LocalizedText.h"

namespace game {
namespace {
template <class... T>
void Register() {
    (engine::ComponentRegistry::Register<T>(std::string(T::kTypeName)), ...);
}
}  // namespace

void RegisterGameComponents() {
    engine::Layers::SetName(6, "Player");
    engine::Layers::SetName(7, "Obstacle");
    engine::Layers::SetName(8, "Collectible");
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::ComponentRegistry::Register<engine::Joystick>("Joystick");
    Register<Rope, PlayerMovementController, LarvaTweenAnimation>();
    Register<RopeForDorOziz, PlayerMovementControllerForDorOziz>();
    Register<GameManager, Level, Collectible, Saw, Spinner, DebugManager, UIManager, SoundManager, EventManager,
             CrossPromoManager>();
    Register<ClosePanel, WinManager, FailManager, FailReason, UIState, SettingsObject, MusicButton, SoundButton,
             VibrationButton, HapticManager, PanelFeedback>();
    Register<FirstLevelLesson, LessonHand, LimitHint, LimitHintDemo>();
    Register<CustomCrossPromoCard>();
    Register<CustomRateUsPanel, CustomStarRateButton>();
    Register<BannerClearance>();
    Register<AdRevenueManager>();
    Register<LocalizedText, LocalizationVariableResolver>();
}

}  // namespace game
