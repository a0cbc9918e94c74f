/*
 * Registers the component types the game's templates can name, along with the names of three
 * layers. The engine's render, audio and physics sets come first, then the game's own types, which
 * pass through one helper that takes the name from the type itself. A new game component needs its
 * include and an entry in one of the lists here, or it stays unregistered by this function.
 */
#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/audio/AudioComponents.h"
#include "engine/input/Joystick.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/hooks/AdRevenueManager.h"
#include "game/level/BannerClearance.h"
#include "game/ui/ClosePanel.h"
#include "game/rope/Collectible.h"
#include "game/hooks/CrossPromoManager.h"
#include "game/hooks/CustomCrossPromoCard.h"
#include "game/hooks/CustomRateUsPanel.h"
#include "game/hooks/CustomStarRateButton.h"
#include "game/ui/DebugManager.h"
#include "game/hooks/EventManager.h"
#include "game/level/FailManager.h"
#include "game/level/FailReason.h"
#include "game/ui/FirstLevelLesson.h"
#include "game/level/GameManager.h"
#include "game/feel/HapticManager.h"
#include "game/player/LarvaTweenAnimation.h"
#include "game/ui/LessonHand.h"
#include "game/ui/LimitHint.h"
#include "game/ui/LimitHintDemo.h"
#include "game/level/Level.h"
#include "game/feel/MusicButton.h"
#include "game/ui/PanelFeedback.h"
#include "game/player/PlayerMovementController.h"
#include "game/player/PlayerMovementControllerForDorOziz.h"
#include "game/rope/Rope.h"
#include "game/rope/RopeForDorOziz.h"
#include "game/rope/Saw.h"
#include "game/feel/SettingsObject.h"
#include "game/feel/SoundButton.h"
#include "game/feel/SoundManager.h"
#include "game/rope/Spinner.h"
#include "game/ui/UIManager.h"
#include "game/level/UIState.h"
#include "game/feel/VibrationButton.h"
#include "game/level/WinManager.h"
#include "game/localization/LocalizationVariableResolver.h"
#include "game/localization/LocalizedText.h"

namespace game {
namespace {
// Expands to one ComponentRegistry call per type, run from left to right. The registered name is
// T::kTypeName, not the C++ class name, so a type without that constant does not compile, and
// changing the constant changes the name under which the type is registered.
template <class... T>
void Register() {
    (engine::ComponentRegistry::Register<T>(std::string(T::kTypeName)), ...);
}
}  // namespace

void RegisterGameComponents() {
    // Binds layer numbers to names. Code or data that refers to a layer by number has to agree
    // with these.
    engine::Layers::SetName(6, "Player");
    engine::Layers::SetName(7, "Obstacle");
    engine::Layers::SetName(8, "Collectible");
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    // Registered directly with a literal name, as this engine type does not go through the
    // kTypeName helper.
    engine::ComponentRegistry::Register<engine::Joystick>("Joystick");
    // The split into several calls only groups the types; each one is registered separately,
    // exactly as in a single long list.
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
