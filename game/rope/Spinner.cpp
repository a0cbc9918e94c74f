/*
 * Rotates by speed times frame time, independent of frame rate: 100 over 0.02 seconds turns 2
 * degrees.
 */
#include "game/rope/Spinner.h"

#include "engine/core/World.h"

namespace game {

void Spinner::Update() {
    if (auto* progress = Progress.Get())
        progress->transform().RotateZ(RotationSpeed * engine::World::Current().clock.deltaTime());
}

}  // namespace game
