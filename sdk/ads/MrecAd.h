#pragma once
#include "sdk/ads/PartialScreenAdFacade.h"

namespace BrenmoorGames::TovaloModule {

/// The MREC facade (Tovalo::Mrec()); its ad object comes from a service that offers MRECs.
class MrecAd final : public PartialScreenAdFacade {
public:
    MrecAd() : PartialScreenAdFacade("Mrec") {}

protected:
    IAdPartialScreen* Ad() const override;
};

}  // namespace BrenmoorGames::TovaloModule
