#pragma once
#include <optional>

#include "engine/render/Rect.h"
#include "sdk/ads/module/PartialScreenAdFacade.h"

namespace BrenmoorGames::TovaloModule {

/// The banner facade (Tovalo::Banner()). With AutoShowBannerAfterLoad a fill shows the banner
/// at once; otherwise it stays hidden until the game calls Show.
class BannerAd final : public PartialScreenAdFacade {
public:
    BannerAd() : PartialScreenAdFacade("Banner") {}

    /// Where the banner covers the window while it is shown, in the window's pixels (origin at
    /// the bottom left); none while hidden or when the service cannot say.
    std::optional<engine::Rect> ScreenArea() const;

protected:
    IAdPartialScreen* Ad() const override;
    RevenueRules Rules(const TovaloConfig& config) const override;
    void AfterLoaded() override;
};

}  // namespace BrenmoorGames::TovaloModule
