/*
 * Translates touch phases into body velocity and item pickup. The trigger callbacks remember the
 * touched item in `collectible` and `isCollectible`; when the finger lifts, Update hands that item
 * to Collect, which attaches it and starts the trip home on the Rope. Rope::Deliver clears both
 * members at the end of that trip.
 */
#include "game/PlayerMovementController.h"

#include "engine/core/World.h"
#include "game/Rope.h"

namespace game {

void PlayerMovementController::Start() {
    playerRgbd = GetComponent<engine::Rigidbody>();
    // The Rope component is expected on the same object as the line renderer; otherwise _rope
    // stays empty and no trip starts.
    if (engine::LineRenderer* line = rope.Get()) _rope = line->GetComponent<Rope>();
}

void PlayerMovementController::SetVelocity(engine::Vec3 velocity) {
    if (engine::Rigidbody* body = playerRgbd.Get()) body->SetVelocity(velocity);
}

engine::Color PlayerMovementController::RopeMaterialColor() const {
    const Rope* owner = _rope.Get();
    return owner ? owner->ropeMaterial.color : engine::Color::White();
}

void PlayerMovementController::SetRopeColor(engine::Color color) {
    if (engine::LineRenderer* line = rope.Get()) line->material.color = color;
}

void PlayerMovementController::Update() {
    const engine::Input& input = gameObject().world().input;
    // No finger, or more than one: the body keeps its last velocity.
    if (input.touchCount() != 1) return;
    switch (input.GetTouch(0).phase) {
        case engine::TouchPhase::Moved: {
            const Rope* owner = _rope.Get();
            // Between the body's arrival and Rope::AfterCollect the joystick is ignored.
            if (owner && owner->playerAnim) break;
            engine::Joystick* stick = joystick.Get();
            const engine::Vec2 direction = stick ? stick->Direction() : engine::Vec2{};
            // A deflection of (0.5, 0) at speed 10 gives velocity (5, 0, 0). Without a joystick
            // the direction is zero and the body stops.
            SetVelocity({direction.x * movementSpeed, direction.y * movementSpeed, 0});
            break;
        }
        case engine::TouchPhase::Stationary:
            SetVelocity({});
            break;
        case engine::TouchPhase::Ended:
            SetVelocity({});
            // The flag alone is not enough: the item may have been destroyed since it was touched.
            if (engine::Collider* item = collectible.Get(); isCollectible && item) Collect(item->gameObject());
            break;
        case engine::TouchPhase::Began:
        case engine::TouchPhase::Canceled:
            break;
    }
}

void PlayerMovementController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Collectible")) return;
    SetRopeColor(engine::Color::Green());
    collectible = &other;
    isCollectible = true;
}

void PlayerMovementController::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Collectible")) return;
    // Back to the material colour of the Rope, or white when there is none.
    SetRopeColor(RopeMaterialColor());
    collectible.Reset();
    isCollectible = false;
}

void PlayerMovementController::Collect(engine::GameObject& item) {
    if (auto* collider = item.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    SetRopeColor(RopeMaterialColor());
    item.transform().SetParent(&transform());
    // Set after the parent, because the offset is relative to the body.
    item.transform().localPosition = kCarryOffset;
    if (Rope* owner = _rope.Get()) owner->MoveToFirstLineIndex();
}

}  // namespace game
