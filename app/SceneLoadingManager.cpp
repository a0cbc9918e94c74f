/*
 * Drives the loading screen and swaps the loading scene for the game scene. Load adds the game
 * scene beside the current one, moves the bar each frame until the operation is done, makes the
 * new scene active and unloads its own scene last. A missing splash, bar or AppInitialize is
 * tolerated, and the load goes on without it.
 */
#include "app/SceneLoadingManager.h"

#include "app/AppInitialize.h"
#include "engine/tween/Tweens.h"

namespace app {

void SceneLoadingManager::Awake() {
    ShowSplash();
    if (auto* bar = loadingBar.Get()) bar->fillAmount = 0;
}

void SceneLoadingManager::Start() { appInitialize = &AppInitialize::Instance(); }

void SceneLoadingManager::ShowSplash() {
    if (auto* splash = splashImage.Get()) splash->SetActive(true);
}

void SceneLoadingManager::HideSplash() {
    if (auto* splash = splashImage.Get()) splash->SetActive(false);
}

void SceneLoadingManager::FillProgressBar(float value, float seconds) {
    // Killed before the other checks, so that an old tween cannot overwrite an immediate value.
    fillTween.Kill();
    auto* bar = loadingBar.Get();
    if (!bar) return;
    if (seconds <= 0) {
        bar->fillAmount = value;
        return;
    }
    fillTween = engine::Tweens::Of(engine::World::Current()).FillAmountTo(*bar, value, seconds);
}

engine::Routine SceneLoadingManager::Load(float base, bool showAppOpenAds) {
    auto& world = engine::World::Current();
    // The boot may ask for the load in the frame this component starts, before Start ran.
    if (!appInitialize && AppInitialize::IsActive()) appInitialize = &AppInitialize::Instance();
    BootTrace* trace = appInitialize ? &appInitialize->bootTrace : nullptr;
    const std::size_t entry = trace ? trace->Begin(gameScene + " scene", base) : 0;
    activeScene = gameObject().scene();
    loadingOperation = world.LoadSceneAsync(gameScene, engine::LoadSceneMode::Additive);
    while (!loadingOperation->isDone()) {
        // Loading covers a tenth of the bar above base: base 0.9 with progress 0.5 gives a target
        // of 0.95.
        FillProgressBar(base + loadingOperation->progress() / 10.0f, 0.1f);
        co_await engine::NextFrame{};
    }
    FillProgressBar(1, 0);
    loadingOperation.reset();
    if (auto* loaded = world.GetSceneByName(gameScene)) world.SetActiveScene(*loaded);
    if (trace) {
        trace->End(entry, "loaded");
        trace->GameScenePlayable();
    }
    if (showAppOpenAds && appInitialize && appInitialize->AppOpenLoaded()) {
        game::DevLog(appInitialize, "<color=yellow>App Open Load Ads Showed.</color>");
        appInitialize->ShowAppOpen(true);
    }
    // Last, because this component belongs to the scene being unloaded.
    if (activeScene) world.UnloadSceneAsync(*activeScene);
}

}  // namespace app
