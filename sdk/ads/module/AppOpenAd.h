#pragma once
#include "sdk/ads/module/CappedFullScreenAdFacade.h"

namespace BrenmoorGames::TovaloModule {

/// The app-open facade (Tovalo::AppOpen()). Its ad object comes from a service that offers
/// the format; the boot shell decides when to show, so Show does not test the cap.
class AppOpenAd final : public CappedFullScreenAdFacade {
public:
    static const FacadeTexts kTexts;
    static const CapRules kCapRules;

    AppOpenAd() : CappedFullScreenAdFacade(kTexts, kCapRules) {}

    void Show(const AdTag& adTag) override;

protected:
    IAdFullScreen* Ad() const override;
    RevenueRules Rules(const TovaloConfig& config) const override;
    bool HidesBanner() const override { return false; }
    bool RaisesAdData() const override { return false; }
};

}  // namespace BrenmoorGames::TovaloModule
