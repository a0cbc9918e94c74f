/*
 * Tracks which item the body touches, mirrors that in the rope's colour and runs the pick-up. The
 * trigger callbacks set and clear the item; derived classes decide when to call Collect, which
 * hands control to the rope for the trip home. The rope calls ReleaseItem on delivery.
 */
#include "game/player/PlayerMovementControllerBase.h"

#include "game/rope/RopeBase.h"

namespace game {

void PlayerMovementControllerBase::Start() {
    playerRgbd = GetComponent<engine::Rigidbody>();
    // The rope logic is looked up on the line renderer's own object, so only `rope` has to be
    // assigned.
    if (engine::LineRenderer* line = rope.Get()) _rope = line->GetComponent<RopeBase>();
}

void PlayerMovementControllerBase::SetVelocity(engine::Vec3 velocity) {
    if (engine::Rigidbody* body = playerRgbd.Get()) body->SetVelocity(velocity);
}

engine::Vec3 PlayerMovementControllerBase::JoystickVelocity() const {
    const engine::Joystick* stick = joystick.Get();
    const engine::Vec2 direction = stick ? stick->Direction() : engine::Vec2{};
    // With direction (0.6, 0.8) and speed 10 the result is (6, 8, 0).
    return {direction.x * movementSpeed, direction.y * movementSpeed, 0};
}

engine::Color PlayerMovementControllerBase::RopeMaterialColor() const {
    const RopeBase* owner = _rope.Get();
    return owner ? owner->ropeMaterial.color : engine::Color::White();
}

void PlayerMovementControllerBase::SetRopeColor(engine::Color color) {
    if (engine::LineRenderer* line = rope.Get()) line->material.color = color;
}

void PlayerMovementControllerBase::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Collectible")) return;
    SetRopeColor(engine::Color::Green());
    collectible = &other;
    isCollectible = true;
}

void PlayerMovementControllerBase::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Collectible")) return;
    SetRopeColor(RopeMaterialColor());
    collectible.Reset();
    isCollectible = false;
}

void PlayerMovementControllerBase::Collect(engine::GameObject& item) {
    if (auto* collider = item.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    SetRopeColor(RopeMaterialColor());
    item.transform().SetParent(&transform());
    // Must follow SetParent, because the local position is relative to the new parent.
    PlaceCarried(item.transform());
    if (RopeBase* owner = _rope.Get()) owner->MoveToFirstLineIndex();
}

// Clearing both fields keeps a delivered item from being collected again.
void PlayerMovementControllerBase::ReleaseItem() {
    isCollectible = false;
    collectible.Reset();
}

}  // namespace game
