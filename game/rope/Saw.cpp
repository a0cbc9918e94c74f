#include "game/rope/Saw.h"

#include "game/level/Level.h"

namespace game {

void Saw::OnCollisionEnter(engine::Collision& collision) {
    auto* other = collision.gameObject.Get();
    if (!other || !other->CompareTag("Player") || isCollided) return;
    // Only the hand of hand mode is hurt, and only while it carries nothing.
    auto* hand = other->GetComponent<ICarryState>();
    if (!hand || hand->IsCarrying()) return;
    isCollided = true;
    if (auto* lvl = level.Get()) lvl->FailLevel();
}

}  // namespace game
