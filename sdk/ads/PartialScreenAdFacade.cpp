/*
 * Passes a banner or MREC facade's calls to the ad object its subclass supplies, and that object's
 * events back to the facade's own listeners. Initialize registers the handlers, so events reach
 * listeners only after it has run with the ad enabled. Initialize, Load and Show log a line and do
 * nothing while disabled.
 */
#include "sdk/ads/PartialScreenAdFacade.h"

#include "sdk/ads/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

bool PartialScreenAdFacade::Enabled() const {
    IAdPartialScreen* ad = Ad();
    // A missing ad object counts as disabled, so a method that has passed this check may
    // dereference Ad().
    return Tovalo::Instance().Ready() && ad && ad->Enabled();
}

void PartialScreenAdFacade::Disabled() const { Tovalo::Instance().Logger().Info(std::string(name_) + " is disabled"); }

void PartialScreenAdFacade::Initialize() {
    if (!Enabled()) return Disabled();
    IAdPartialScreen& ad = *Ad();
    const auto key = engine::DelegateKey::Named(this);
    ad.Loaded.Add(key, [this] {
        retryAttempt_ = 0;
        Loaded.Invoke();
    });
    ad.FailedToLoad.Add(key, [this] { FailedToLoad.Invoke(); });
    ad.LoadedStatusChanged.Add(key, [this] { LoadedStatusChanged.Invoke(); });
    ad.Shown.Add(key, [this] { Shown.Invoke(); });
    ad.Clicked.Add(key, [this] { Clicked.Invoke(); });
    ad.Hidden.Add(key, [this] { Hidden.Invoke(); });
    ad.Destroyed.Add(key, [this] { Destroyed.Invoke(); });
    ad.AdDataObtained.Add(key, [this](AdData data) { AdDataObtained.Invoke(std::move(data)); });
    ad.RevenueDataObtained.Add(key, [this](AdData data, AdRevenueData revenue) {
        RevenueDataObtained.Invoke(std::move(data), std::move(revenue));
    });
    ad.ErrorDataObtained.Add(key, [this](AdData data, AdErrorData error) {
        ErrorDataObtained.Invoke(std::move(data), std::move(error));
    });
}

void PartialScreenAdFacade::Load() {
    if (!Enabled()) return Disabled();
    Ad()->Load();
}

void PartialScreenAdFacade::Show(const AdTag& adTag) {
    if (!Enabled()) return Disabled();
    Ad()->Show(adTag);
}

void PartialScreenAdFacade::Hide() {
    // Needs only an ad object, not an enabled one, so an ad can still be taken down after the
    // module becomes disabled. Destroy works the same way.
    if (Ad()) Ad()->Hide();
}

void PartialScreenAdFacade::Destroy() {
    if (Ad()) Ad()->Destroy();
}

}  // namespace BrenmoorGames::TovaloModule
