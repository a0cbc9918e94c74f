/*
 * Chooses the fail message once, on waking, from the saws under the current level: one collided
 * saw is enough for the saw text, and without a level the other text is used.
 */
#include "game/level/FailReason.h"

#include <algorithm>

#include "game/level/GameManager.h"
#include "game/rope/Saw.h"
#include "game/localization/LocalizedText.h"

namespace game {

void FailReason::Awake() {
    auto* text = GetComponent<LocalizedText>();
    if (!text) return;
    bool sawed = false;
    if (const engine::GameObject* level = GameManager::Instance().level.Get()) {
        const auto saws = level->GetComponentsInChildren<Saw>();
        sawed = std::any_of(saws.begin(), saws.end(), [](const Saw* saw) { return saw->isCollided; });
    }
    text->Set(sawed ? sawKey : otherKey);
}

}  // namespace game
