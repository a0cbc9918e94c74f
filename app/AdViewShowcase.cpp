/*
 * Polls the ad module each frame and, once it reports ready, shows the two ad views a single time.
 */
#include "app/AdViewShowcase.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/ads/module/Tovalo.h"

namespace app {

void ShowAdViewsWhenReady(engine::World& world) {
    using BrenmoorGames::TovaloModule::Tovalo;
    // The hook shares ownership of this flag, so it outlives the call, and its address doubles as
    // the hook's key.
    auto shown = std::make_shared<bool>(false);
    world.AddFrameHook(engine::FramePhase::BeforeUpdate, shown.get(), [shown] {
        if (*shown || !Tovalo::Instance().Ready()) return;
        *shown = true;
        engine::LogInfo("", "showing the banner and the MREC for a look");
        // A view shown before it fills appears with its first creative.
        Tovalo::Banner().Show(std::string("showcase"));
        Tovalo::Mrec().Load();
        Tovalo::Mrec().Show(std::string("showcase"));
    });
}

}  // namespace app
