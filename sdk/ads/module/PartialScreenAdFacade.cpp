/*
 * Stands between the game and the service's banner or MREC object. Requests pass the state checks
 * and go down through Ad; the object's events return through the lambdas added in Initialize,
 * which raise the facade's events and feed the reporting. A failed load starts a timed routine
 * that calls Load again.
 */
#include "sdk/ads/module/PartialScreenAdFacade.h"

#include "sdk/ads/module/FullScreenAdFacade.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/runtime/RoutineManager.h"

namespace BrenmoorGames::TovaloModule {

const TovaloConfig& PartialScreenAdFacade::Settings() {
    // Kept for the whole run, since the RevenueRules built from it hold references to its vectors.
    static const TovaloConfig defaults;
    const TovaloConfig* config = Tovalo::Config();
    return config ? *config : defaults;
}

bool PartialScreenAdFacade::Enabled() const {
    IAdPartialScreen* ad = Ad();
    return Tovalo::Instance().Ready() && ad && ad->Enabled();
}

void PartialScreenAdFacade::Say(const char* what) const { Tovalo::Instance().Logger().Info(name_ + std::string(what)); }

void PartialScreenAdFacade::Initialize() {
    // Leaving here means nothing is subscribed, so the facade passes on no events until a later
    // call finds the format enabled.
    if (!Enabled()) return Say(" is disabled");
    IAdPartialScreen& ad = *Ad();
    const auto key = engine::DelegateKey::Named(this);
    ad.Loaded.Add(key, [this] { OnAdLoaded(); });
    ad.FailedToLoad.Add(key, [this] { OnAdFailedToLoad(); });
    ad.LoadedStatusChanged.Add(key, [this] { LoadedStatusChanged.Invoke(); });
    ad.Shown.Add(key, [this] { Shown.Invoke(); });
    ad.Clicked.Add(key, [this] { Clicked.Invoke(); });
    ad.Hidden.Add(key, [this] { Hidden.Invoke(); });
    ad.Destroyed.Add(key, [this] { Destroyed.Invoke(); });
    // The load record goes to the reporting only; the facade's own AdDataObtained stays quiet.
    ad.AdDataObtained.Add(key, [](AdData data) {
        if (auto* reporting = Tovalo::RevenueReporting()) reporting->SendAdData(data);
    });
    ad.RevenueDataObtained.Add(key, [this](AdData data, AdRevenueData revenue) {
        RevenueDataObtained.Invoke(data, revenue);
        if (auto* reporting = Tovalo::RevenueReporting()) reporting->ProcessRevenue(data, revenue, Rules(Settings()));
    });
    ad.ErrorDataObtained.Add(key, [this](AdData data, AdErrorData error) {
        ErrorDataObtained.Invoke(data, error);
        if (auto* reporting = Tovalo::RevenueReporting()) reporting->SendAdErrorData(data, error);
    });
}

void PartialScreenAdFacade::OnAdLoaded() {
    Loaded.Invoke();
    // Reset before AfterLoaded, so a subclass hook already sees a count of zero, while Loaded
    // listeners still see the old one.
    retryAttempt_ = 0;
    AfterLoaded();
}

void PartialScreenAdFacade::OnAdFailedToLoad() {
    FailedToLoad.Invoke();
    // Offline, the reload when the device is back takes over.
    if (Toolkin::InternetConnectionManager::GetNetworkReachability() == Toolkin::NetworkReachability::NotReachable)
        return;
    // Counted before the delay is worked out, so the first failure waits 2 seconds and the second
    // 4.
    ++retryAttempt_;
    const int delay = FullScreenAdFacade::BackOffSeconds(retryAttempt_);
    Tovalo::Instance().Logger().DebugFormat("Retrying to load {0} in {1} seconds", name_ + std::string("Ad"), delay);
    (void)Toolkin::RoutineManager::Start(LoadAfter(delay));
}

engine::Routine PartialScreenAdFacade::LoadAfter(int seconds) {
    co_await engine::WaitForSecondsRealtime{static_cast<float>(seconds)};
    // Goes through the facade's Load, so a format disabled or filled during the wait is not
    // requested again.
    Load();
}

void PartialScreenAdFacade::Load() {
    if (!Enabled()) return Say(" is disabled");
    if (IsLoaded()) return Say(" is already loaded");
    Ad()->Load();
}

void PartialScreenAdFacade::Show(const AdTag& adTag) {
    if (!Enabled()) return Say(" is disabled");
    if (IsShowing()) return Say(" is already showing");
    Ad()->Show(adTag);
}

void PartialScreenAdFacade::Hide() {
    if (!Enabled()) return Say(" is disabled");
    // A view that was never shown also ends here, since the test asks only whether it is showing
    // now.
    if (!IsShowing()) return Say(" is already hidden");
    Ad()->Hide();
}

void PartialScreenAdFacade::Destroy() {
    // IsDestroyed is false without an ad object, so the null test below is still needed. Enabled
    // is not asked, which lets a disabled object be destroyed too.
    if (IsDestroyed()) return Say(" is already destroyed");
    // Without a service or ad object there is nothing to destroy.
    if (!Ad()) return Say(" is disabled");
    Ad()->Destroy();
}

}  // namespace BrenmoorGames::TovaloModule
