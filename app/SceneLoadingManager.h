#pragma once
#include <string>

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/tween/TweenHandle.h"

namespace app {

class AppInitialize;

/// The loading scene's splash and progress bar, and the additive load of the game scene.
class SceneLoadingManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SceneLoadingManager";

    engine::Ref<engine::GameObject> splashImage;
    engine::Ref<engine::Image> loadingBar;
    std::string gameScene = "Game";
    AppInitialize* appInitialize = nullptr;
    std::shared_ptr<engine::AsyncOperation> loadingOperation;
    engine::Scene* activeScene = nullptr;

    template <class V>
    void Describe(V& v) {
        v.Field("splashImage", splashImage);
        v.Field("loadingBar", loadingBar);
        v.Field("gameScene", gameScene);
    }

    void Awake() override;
    void Start() override;

    void ShowSplash();
    void HideSplash();
    /// Moves the bar towards `value` over `seconds`; a later call replaces a running fill.
    void FillProgressBar(float value, float seconds);
    engine::Routine Load(float base, bool showAppOpenAds);

    engine::TweenHandle fillTween;
};

}  // namespace app
