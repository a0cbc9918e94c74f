#pragma once
#include "sdk/ads/module/CappedFullScreenAdFacade.h"

namespace BrenmoorGames::TovaloModule {

/// The interstitial facade (Tovalo::Interstitial()). Show does not test IsLoaded; callers do.
class InterstitialAd final : public CappedFullScreenAdFacade {
public:
    static const FacadeTexts kTexts;
    static const CapRules kCapRules;

    InterstitialAd() : CappedFullScreenAdFacade(kTexts, kCapRules) {}

    /// Refused while disabled, showing, capped or behind another full-screen ad.
    void Show(const AdTag& adTag) override;

protected:
    IAdFullScreen* Ad() const override;
    RevenueRules Rules(const TovaloConfig& config) const override;
};

}  // namespace BrenmoorGames::TovaloModule
