/*
 * Makes the item's own collider solid on contact with the matching tag; other contacts change
 * nothing.
 */
#include "game/rope/Collectible.h"

#include "engine/physics/Collider.h"

namespace game {

void Collectible::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(collectTag)) return;
    if (auto* own = GetComponent<engine::Collider>()) own->SetTrigger(false);
}

}  // namespace game
