/*
 * Runs a level from start to end. Start gathers the items, sets the camera and finds the
 * collaborators before it raises the start event, so subscribers meet a prepared level. After
 * that, CheckLevelEnd or the keys in Update lead to the complete or fail event.
 */
#include "game/Level.h"

#include "engine/render/Camera.h"
#include "game/GameManager.h"
#include "game/IBootState.h"

namespace game {

void Level::Start() {
    AddCollectiblesToList();
    if (auto* camera = engine::Camera::main()) {
        camera->transform().SetPosition(cameraOffset);
        camera->orthographicSize = static_cast<float>(orthSize);
    }
    gameManager = &GameManager::Instance();
    appInitialize = engine::World::Current().FindObjectOfType<IBootState>(true);
    Raise(startLevelEvent);
    DevLog(appInitialize, "<color=yellow>Level Started</color>");
}

void Level::Update() {
    // An open pop-up blocks both keyboard shortcuts.
    if (gameManager && gameManager->isPopUpOpen != 0) return;
    const auto& input = engine::World::Current().input;
    if (input.GetKeyDown(engine::Key::W)) ComplateLevel();
    if (input.GetKeyDown(engine::Key::F)) FailLevel();
}

void Level::Raise(const engine::Event<>& event) {
    if (event.HasSubscribers()) event.Invoke();
}

void Level::ComplateLevel() {
    Raise(complateLevelEvent);
    DevLog(appInitialize, "<color=yellow>Level Complated</color>");
}

void Level::FailLevel() {
    Raise(failLevelEvent);
    DevLog(appInitialize, "<color=yellow>Level Failed</color>");
}

void Level::ShowHint() { DevLog(appInitialize, "<color=yellow>Hint Showed</color>"); }

void Level::AddCollectiblesToList() {
    // Cleared first so that a repeated call does not list items twice.
    collectibles.clear();
    for (Collectible* item : gameObject().GetComponentsInChildren<Collectible>())
        if (item->enabled() && item->CompareTag("Collectible")) collectibles.emplace_back(item);
}

// Completes the level once no listed item is active. A destroyed item counts as done, and an empty
// list completes at once.
void Level::CheckLevelEnd() {
    for (const auto& ref : collectibles)
        if (auto* item = ref.Get(); item && item->gameObject().activeInHierarchy()) return;
    ComplateLevel();
}

}  // namespace game
