/*
 * Ties the banner format to the shared partial-screen facade and adds two things: showing after a
 * load, and the screen area the banner covers. The area is asked for in layout units and then
 * scaled to the window.
 */
#include "sdk/ads/module/BannerAd.h"

#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "sdk/ads/module/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

IAdPartialScreen* BannerAd::Ad() const {
    IMediationService* service = Tovalo::Service();
    return service ? service->Banner() : nullptr;
}

RevenueRules BannerAd::Rules(const TovaloConfig& config) const {
    return {config.BannerEcpmEventThresholds, config.BannerCumulativeRevenueEventThresholds,
            config.CustomBannerRevenueEventsToFirebase};
}

std::optional<engine::Rect> BannerAd::ScreenArea() const {
    auto* handler = dynamic_cast<IBannerAreaHandler*>(Tovalo::Service());
    if (!handler || !IsShowing() || !engine::World::HasCurrent()) return std::nullopt;
    const engine::World& world = engine::World::Current();
    // The SDK places banners on the device's pixels, which the game's layout units stand for.
    const auto area = handler->BannerArea(engine::Canvas::LayoutSize(world));
    if (!area) return std::nullopt;
    // Position and size take the same factor: at 0.5, a 320 by 50 banner at (200, 0) becomes 160
    // by 25 at (100, 0).
    const float scale = engine::Canvas::ScaleFactor(engine::Canvas::ScreenSize(world), engine::Canvas::kReferenceResolution);
    return engine::Rect{area->position * scale, area->size * scale};
}

void BannerAd::AfterLoaded() {
    if (Settings().AutoShowBannerAfterLoad) Show(std::nullopt);
}

}  // namespace BrenmoorGames::TovaloModule
