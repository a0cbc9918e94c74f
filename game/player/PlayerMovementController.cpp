/*
 * Maps the phase of a single touch to body velocity: movement applies the joystick, a still finger
 * or a lift stops the body. The inherited trigger callbacks maintain the touched item that the
 * lift then collects.
 */
#include "game/player/PlayerMovementController.h"

#include "engine/core/World.h"
#include "game/rope/RopeBase.h"

namespace game {

void PlayerMovementController::Update() {
    const engine::Input& input = gameObject().world().input;
    // No finger, or more than one: the body keeps its last velocity.
    if (input.touchCount() != 1) return;
    switch (input.GetTouch(0).phase) {
        case engine::TouchPhase::Moved: {
            // From arrival home until the collect animation ends, a moving finger leaves the
            // velocity unchanged.
            const RopeBase* owner = _rope.Get();
            if (owner && owner->playerAnim) break;
            SetVelocity(JoystickVelocity());
            break;
        }
        case engine::TouchPhase::Stationary:
            SetVelocity({});
            break;
        case engine::TouchPhase::Ended:
            SetVelocity({});
            // The flag alone is not enough, since the reference may be empty.
            if (engine::Collider* item = collectible.Get(); isCollectible && item) Collect(item->gameObject());
            break;
        case engine::TouchPhase::Began:
        case engine::TouchPhase::Canceled:
            break;
    }
}

}  // namespace game
