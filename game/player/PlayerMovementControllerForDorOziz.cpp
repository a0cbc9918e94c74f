#include "game/player/PlayerMovementControllerForDorOziz.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/rope/RopeForDorOziz.h"

namespace game {
namespace {

/// The world point under `screen` (pixels from the bottom left) on the camera's plane.
engine::Vec2 ScreenToWorld(const engine::Camera& camera, engine::Vec2 screen, engine::Vec2 screenSize) {
    const float ortho = camera.orthographicSize > 0 ? camera.orthographicSize : 5;
    const float pixelsPerUnit = screenSize.y / (2 * ortho);
    return camera.transform().position().xy() + (screen - screenSize * 0.5f) * (1 / pixelsPerUnit);
}

}  // namespace

void PlayerMovementControllerForDorOziz::Start() {
    PlayerMovementControllerBase::Start();
    cam = engine::Camera::main();
}

void PlayerMovementControllerForDorOziz::Update() {
    FacePointer();
    SetVelocity(JoystickVelocity());
    if (engine::Collider* item = collectible.Get(); isCollectible && item && !collected) {
        collected = true;
        Collect(item->gameObject());
    }
}

void PlayerMovementControllerForDorOziz::FacePointer() {
    const engine::Camera* camera = cam.Get();
    if (!camera) return;
    const engine::Input& input = gameObject().world().input;
    engine::Vec2 screen = input.screenSize;
    if (!(screen.x > 0 && screen.y > 0)) screen = engine::Joystick::kReferenceScreen;
    // A finger on an ad view is not the game's to follow.
    if (input.touchCount() == 0 && !input.allTouches().empty()) return;
    // On a touch screen the pointer is the finger.
    const engine::Vec2 pointer = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition;
    engine::Vec2 direction = ScreenToWorld(*camera, pointer, screen) - transform().position().xy();
    // A pointer right on the hand gives no direction: the hand keeps its facing.
    if (direction.Length() <= 0.00001f) return;
    direction = direction.Normalized();
    // A mirrored hand points along its negative x axis.
    if (transform().localScale.x < 0) direction = direction * -1.0f;
    const float degrees = std::atan2(direction.y, direction.x) * engine::kRadToDeg;
    transform().SetRotation(engine::Quat::AngleAxis(degrees, {0, 0, 1}));
}

void PlayerMovementControllerForDorOziz::PlaceCarried(engine::Transform& item) {
    const auto* owner = dynamic_cast<const RopeForDorOziz*>(_rope.Get());
    const bool stickman = owner && owner->gameType == EGameType::VedureriRadado;
    item.localPosition = stickman ? kStickmanCarryOffset : kCarryOffset;
    item.localScale = {kCarryScale, kCarryScale, kCarryScale};
}

void PlayerMovementControllerForDorOziz::ReleaseItem() {
    PlayerMovementControllerBase::ReleaseItem();
    collected = false;
}

}  // namespace game
