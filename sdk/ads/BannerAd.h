#pragma once
#include "sdk/ads/PartialScreenAdFacade.h"

namespace BrenmoorGames::TovaloModule {

/// The banner facade (Tovalo::Banner()). With AutoShowBannerAfterLoad a fill shows the banner
/// at once; otherwise it stays hidden until the game calls Show.
class BannerAd final : public PartialScreenAdFacade {
public:
    BannerAd() : PartialScreenAdFacade("Banner") {}

protected:
    IAdPartialScreen* Ad() const override;
    RevenueRules Rules(const TovaloConfig& config) const override;
    void AfterLoaded() override;
};

}  // namespace BrenmoorGames::TovaloModule
