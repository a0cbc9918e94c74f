/*
 * Runs the lesson as a small state machine polled each frame: Drag leads to Lift or straight to
 * Done, depending on the player's controller, and Lift ends at the first pick-up. step_ holds the
 * progress and shown_ what is on screen, so Hide can clear the display without losing the step.
 * Finish stores the preference that Start reads to skip the lesson.
 */
#include "game/ui/FirstLevelLesson.h"

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "game/rope/Collectible.h"
#include "game/level/GameManager.h"
#include "game/ui/LessonHand.h"
#include "game/player/PlayerMovementController.h"
#include "game/localization/LocalizedText.h"

namespace game {

namespace {

/// The first item still lying in the level, or none once one has been picked up.
engine::GameObject* WaitingItem(const engine::GameObject& level, bool& onePickedUp) {
    // A disabled collider marks an item as picked up; an item without a collider counts as
    // waiting. The loop goes on after finding a waiting item, because a later one may still set
    // onePickedUp.
    onePickedUp = false;
    engine::GameObject* waiting = nullptr;
    for (Collectible* item : level.GetComponentsInChildren<Collectible>()) {
        const auto* collider = item->GetComponent<engine::Collider>();
        if (collider && !collider->enabled()) onePickedUp = true;
        else if (!waiting) waiting = &item->gameObject();
    }
    return waiting;
}

}  // namespace

void FirstLevelLesson::Start() {
    if (engine::World::Current().prefs().GetInt(lessonPrefs, 0) == 1) step_ = Step::Done;
    Hide();
}

void FirstLevelLesson::Update() {
    if (step_ == Step::Done) return;
    // Hidden but not finished: step_ stays, so the lesson resumes once a level with a joystick is
    // there.
    if (!GameManager::HasInstance()) return Hide();
    GameManager& game = GameManager::Instance();
    // A player who got past the first level some other way needs no lesson any more.
    if (game.currentLevelId > 1) return Finish();
    const engine::GameObject* level = game.level.Get();
    auto* player = level ? level->GetComponentInChildren<PlayerMovementControllerBase>() : nullptr;
    const engine::Joystick* stick = player ? player->joystick.Get() : nullptr;
    if (!stick) return Hide();

    if (step_ == Step::Drag && stick->held() && stick->Direction().Length() >= moveThreshold) {
        // The hand grabs on contact: only the creature needs to learn to lift the finger.
        if (!dynamic_cast<PlayerMovementController*>(player)) return Finish();
        step_ = Step::Lift;
    }
    // Not an else branch: an item already picked up when Drag ends finishes the lesson in the same
    // update, before the lifting hand is shown.
    if (step_ == Step::Lift) {
        bool pickedUp = false;
        WaitingItem(*level, pickedUp);
        if (pickedUp) return Finish();
    }
    Show(step_, *player, *level);
}

void FirstLevelLesson::Show(Step step, const PlayerMovementControllerBase& player, const engine::GameObject& level) {
    if (auto* root = panel.Get()) root->SetActive(true);
    LessonHand* drawn = hand.Get();
    if (drawn) {
        bool pickedUp = false;
        drawn->joystick = player.joystick;
        drawn->item = engine::Ref<engine::GameObject>(WaitingItem(level, pickedUp));
        drawn->gesture = step == Step::Drag ? LessonHand::Gesture::Drag : LessonHand::Gesture::Lift;
        // The loop restarts at 0 on a new step and also after Hide, which leaves shown_ at Done.
        drawn->phase = step == shown_ ? drawn->phase + gameObject().world().clock.unscaledDeltaTime() : 0;
    }
    if (LocalizedText* text = hint.Get(); text && step != shown_) text->Set(step == Step::Drag ? dragKey : liftKey);
    // Set last, because the phase and the hint text above both compare the step with the previous
    // one.
    shown_ = step;
}

void FirstLevelLesson::Hide() {
    if (auto* root = panel.Get()) root->SetActive(false);
    shown_ = Step::Done;
}

void FirstLevelLesson::Finish() {
    step_ = Step::Done;
    engine::World::Current().prefs().SetInt(lessonPrefs, 1);
    engine::World::Current().prefs().Save();
    Hide();
}

}  // namespace game
