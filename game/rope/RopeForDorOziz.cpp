#include "game/rope/RopeForDorOziz.h"

#include <algorithm>

#include "game/level/Level.h"
#include "game/player/PlayerMovementControllerBase.h"
#include "game/SuperInvokeUtil.h"

namespace game {

void RopeForDorOziz::Awake() {
    minCollisionDistance = initialMinCollisionDistance;
    RopeBase::Awake();
}

void RopeForDorOziz::Deliver(engine::Ref<engine::GameObject> item) {
    if (engine::GameObject* carried = item.Get()) carried->SetActive(false);
    if (PlayerMovementControllerBase* hand = Controller()) hand->ReleaseItem();
    playerAnim = false;
    minCollisionDistance = initialMinCollisionDistance;

    const auto listed = std::find(collectedItems.begin(), collectedItems.end(), item);
    // An item the template does not list changes nothing but its own visibility.
    if (listed == collectedItems.end()) return;
    if (gameType == EGameType::VedureriRadado)
        ShowPlaceholderOf(static_cast<std::size_t>(listed - collectedItems.begin()));
    collectedItems.erase(listed);
    // Only the delivery that empties the list completes the level, so it completes once
    // even when an earlier delivery's wait is still running.
    if (!collectedItems.empty()) return;
    Tolvane::Util::SuperInvoke(*this, [this] {
        if (Level* owner = level.Get(); owner && collectedItems.empty()) owner->ComplateLevel();
    }, kCompletionDelay);
}

void RopeForDorOziz::ShowPlaceholderOf(std::size_t index) {
    if (index >= stickmanItemPlace.size()) return;
    if (engine::GameObject* place = stickmanItemPlace[index].Get()) place->SetActive(true);
    // Struck out with its item, so the two lists stay aligned.
    stickmanItemPlace.erase(stickmanItemPlace.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace game
