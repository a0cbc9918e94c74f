#pragma once
#include "sdk/ads/module/PartialScreenAdFacade.h"

namespace BrenmoorGames::TovaloModule {

/// The MREC facade (Tovalo::Mrec()); its ad object comes from a service that offers MRECs. It
/// never loads by itself: Load() or the reload when the device is back online starts it.
class MrecAd final : public PartialScreenAdFacade {
public:
    MrecAd() : PartialScreenAdFacade("Mrec") {}

protected:
    IAdPartialScreen* Ad() const override;
    RevenueRules Rules(const TovaloConfig& config) const override;
};

}  // namespace BrenmoorGames::TovaloModule
