/*
 * Runs one level from setup to its end and reports progress through static events, so listeners
 * need no pointer to the level. Start lists the collectibles and finds the shared objects that the
 * later methods read. After that, ropes trigger CheckLevelEnd, which completes the level once no
 * listed item is active. CollectAnimation works apart from that check: it schedules the
 * character's steps and then announces the arrival.
 */
#include "game/level/Level.h"

#include "engine/render/Camera.h"
#include "game/level/GameManager.h"
#include "game/player/HintPath.h"
#include "game/level/IBootState.h"
#include "game/player/IHintPlanner.h"
#include "game/rope/Rope.h"
#include "game/SuperInvokeUtil.h"

namespace game {

void Level::OnEnable() { Rope::CheckLevelEnd.Subscribe(this, &Level::CheckLevelEnd); }

// Rope::CheckLevelEnd is static, so a disabled level left subscribed could still be completed by a
// rope's check.
void Level::OnDisable() { Rope::CheckLevelEnd.Unsubscribe(this, &Level::CheckLevelEnd); }

void Level::Start() {
    if (auto* rig = rigAnimator.Get()) rig->SetAnimation(0, startAnimation, startAnimationLoop);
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

// W completes and F fails the level without looking at the collectibles; an open pop-up blocks
// both keys.
void Level::Update() {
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

void Level::ShowHint() {
    DevLog(appInitialize, "<color=yellow>Hint Showed</color>");
    if (!hintPlanner_) return;
    HintRoute route = hintPlanner_->RouteToNextItem(gameObject());
    if (route.points.size() < 2) return;
    // One hint at a time: a new one replaces the one still showing.
    HintPath* path = gameObject().GetComponentInChildren<HintPath>();
    if (!path) {
        // HintPath destroys the object it sits on when its time is up, so it needs one of its own.
        // As a child of the level it is found by the search above.
        engine::GameObject& shown = engine::World::Current().CreateGameObject("Hint", &transform());
        path = &shown.AddComponent<HintPath>();
    }
    path->Show(std::move(route));
}

void Level::AddCollectiblesToList() {
    collectibles.clear();
    for (Collectible* item : gameObject().GetComponentsInChildren<Collectible>())
        if (item->enabled() && item->CompareTag("Collectible")) collectibles.emplace_back(item);
}

// An item that no longer exists counts as brought home, like an inactive one. An empty list
// therefore completes the level at the first check.
void Level::CheckLevelEnd() {
    for (const auto& ref : collectibles)
        if (auto* item = ref.Get(); item && item->gameObject().activeInHierarchy()) return;
    ComplateLevel();
}

void Level::CollectAnimation() {
    for (engine::RoutineHandle handle : currentAwaitingAnims) StopRoutine(handle);
    currentAwaitingAnims.clear();
    delay = 0;
    if (!rigAnimator) return;
    const auto& steps = animSequence.animSeq;
    for (const RigAnimSequence& step : steps) {
        // The step and the reference are captured by value because the call runs later, when the
        // loop variable is gone.
        auto play = [rig = rigAnimator, step] {
            if (auto* animator = rig.Get()) animator->SetAnimation(0, step.animToPlay, step.isLoop);
        };
        if (auto handle = Tolvane::Util::SuperInvoke(*this, std::move(play), step.startDelay))
            currentAwaitingAnims.push_back(handle);
    }
    // Without a last entry there is no wait to take, so play does not go on by itself.
    if (steps.empty()) return;
    // Start delays all count from now, so the last entry's delay is the wait, not the sum: delays
    // of 0, 0.5 and 1.2 give 1.2 seconds.
    delay += steps.back().startDelay;
    if (currentAwaitingAnims.size() == steps.size()) StartRoutine(RaiseCollectedAfter(delay));
}

engine::Routine Level::RaiseCollectedAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Raise(OnCollectibleCollected);
}

}  // namespace game
