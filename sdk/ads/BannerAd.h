#pragma once
#include "sdk/ads/PartialScreenAdFacade.h"

namespace BrenmoorGames::TovaloModule {

/// The banner facade (Tovalo::Banner()).
class BannerAd final : public PartialScreenAdFacade {
public:
    BannerAd() : PartialScreenAdFacade("Banner") {}

protected:
    IAdPartialScreen* Ad() const override;
};

}  // namespace BrenmoorGames::TovaloModule
