#include "app/SceneLoadingManager.h"

#include <algorithm>

#include "app/AppInitialize.h"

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
    StopRoutine(fillTween);
    auto* bar = loadingBar.Get();
    if (!bar) return;
    if (seconds <= 0) {
        bar->fillAmount = value;
        return;
    }
    fillTween = StartRoutine(Fill(bar->fillAmount, value, seconds));
}

engine::Routine SceneLoadingManager::Fill(float from, float to, float seconds) {
    const auto& clock = engine::World::Current().clock;
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame{};
        t += clock.deltaTime();
        if (auto* bar = loadingBar.Get()) bar->fillAmount = from + (to - from) * std::min(1.0f, t / seconds);
    }
}

engine::Routine SceneLoadingManager::Load(float base, bool showAppOpenAds) {
    auto& world = engine::World::Current();
    activeScene = gameObject().scene();
    loadingOperation = world.LoadSceneAsync(gameScene, engine::LoadSceneMode::Additive);
    while (!loadingOperation->isDone()) {
        FillProgressBar(base + loadingOperation->progress() / 10.0f, 0.1f);
        co_await engine::NextFrame{};
    }
    FillProgressBar(1, 0);
    loadingOperation.reset();
    if (showAppOpenAds && appInitialize && appInitialize->AppOpenLoaded())
        game::DevLog(appInitialize, "<color=yellow>App Open Load Ads Showed.</color>");
    if (auto* loaded = world.GetSceneByName(gameScene)) world.SetActiveScene(*loaded);
    if (activeScene) world.UnloadSceneAsync(*activeScene);
}

}  // namespace app
