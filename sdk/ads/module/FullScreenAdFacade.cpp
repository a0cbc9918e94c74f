/*
 * Stands between the game and the service's full-screen ad object. Calls go down through Ad, which
 * is looked up afresh each time, and the object's events come back through the handlers set up in
 * Subscribe. Those handlers raise the facade's own events, schedule retries, hide the banner and
 * feed the revenue reporting. Initialize must run once the module is ready, or no events arrive.
 */
#include "sdk/ads/module/FullScreenAdFacade.h"

#include <algorithm>

#include "sdk/ads/module/Tovalo.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/runtime/RoutineManager.h"

namespace BrenmoorGames::TovaloModule {

// Doubles per failure: attempt 1 gives 2 seconds, attempt 3 gives 8, and attempt 6 and later stay
// at 64. The clamp also keeps the shift count from going negative or too large.
int FullScreenAdFacade::BackOffSeconds(int attempt) { return 1 << std::clamp(attempt, 0, kMaxBackOffExponent); }

const TovaloConfig& FullScreenAdFacade::Settings() {
    // Static because RevenueRules holds references into the configuration; a local default would
    // leave them dangling.
    static const TovaloConfig defaults;
    const TovaloConfig* config = Tovalo::Config();
    return config ? *config : defaults;
}

bool FullScreenAdFacade::Enabled() const {
    IAdFullScreen* ad = Ad();
    return Tovalo::Instance().Ready() && ad && ad->Enabled();
}
bool FullScreenAdFacade::IsLoaded() const { return Ad() && Ad()->IsLoaded(); }
bool FullScreenAdFacade::IsLoading() const { return Ad() && Ad()->IsLoading(); }
bool FullScreenAdFacade::IsShowing() const { return Ad() && Ad()->IsShowing(); }

bool FullScreenAdFacade::AnotherFullScreenAdShowing() const {
    // The casts give the three facades one pointer type for the list and for the comparison with
    // this, which keeps a facade from blocking itself.
    for (const IAdFullScreen* other : {static_cast<IAdFullScreen*>(&Tovalo::Interstitial()),
                                       static_cast<IAdFullScreen*>(&Tovalo::RewardedVideo()),
                                       static_cast<IAdFullScreen*>(&Tovalo::AppOpen())})
        if (other != this && other->IsShowing()) return true;
    return false;
}

void FullScreenAdFacade::Initialize() {
    if (!Enabled()) return Tovalo::Instance().Logger().Info(texts_.disabled);
    Subscribe(*Ad());
    AfterSubscribed();
}

void FullScreenAdFacade::Subscribe(IAdFullScreen& ad) {
    ad.Loaded.Subscribe(this, &FullScreenAdFacade::OnAdLoaded);
    ad.FailedToLoad.Subscribe(this, &FullScreenAdFacade::OnAdFailedToLoad);
    ad.Shown.Subscribe(this, &FullScreenAdFacade::OnAdShown);
    // The handler is virtual, so the call through this member pointer lands in the derived
    // facade's version; the same holds for Closed.
    ad.FailedToShow.Subscribe(this, &FullScreenAdFacade::OnAdFailedToShow);
    ad.Clicked.Add(engine::DelegateKey::Named(this), [this] { Clicked.Invoke(); });
    ad.Closed.Subscribe(this, &FullScreenAdFacade::OnAdClosed);
    ad.LoadedStatusChanged.Add(engine::DelegateKey::Named(this), [this] { LoadedStatusChanged.Invoke(); });
    ad.AdDataObtained.Subscribe(this, &FullScreenAdFacade::OnAdDataObtained);
    ad.ErrorDataObtained.Subscribe(this, &FullScreenAdFacade::OnErrorDataObtained);
    ad.RevenueDataObtained.Subscribe(this, &FullScreenAdFacade::OnRevenueDataObtained);
}

void FullScreenAdFacade::Load() {
    auto& log = Tovalo::Instance().Logger();
    if (!Enabled()) return log.Info(texts_.disabled);
    if (IsLoaded()) return log.Info(texts_.alreadyLoaded);
    Ad()->Load();
}

void FullScreenAdFacade::OnAdLoaded() {
    Loaded.Invoke();
    retryAttempt_ = 0;
}

void FullScreenAdFacade::OnAdFailedToLoad() {
    FailedToLoad.Invoke();
    // Offline, the reload when the device is back takes over.
    if (Toolkin::InternetConnectionManager::GetNetworkReachability() == Toolkin::NetworkReachability::NotReachable)
        return;
    ++retryAttempt_;
    const int delay = BackOffSeconds(retryAttempt_);
    Tovalo::Instance().Logger().DebugFormat("Retrying to load {0} in {1} seconds", texts_.retryName, delay);
    Toolkin::RoutineManager::Start(LoadAfter(delay));
}

engine::Routine FullScreenAdFacade::LoadAfter(int seconds) {
    // The routine uses this facade after the wait, so the facade must outlive it. Load repeats its
    // checks then, and an ad that arrived meanwhile only gives an info line.
    co_await engine::WaitForSecondsRealtime{static_cast<float>(seconds)};
    Load();
}

void FullScreenAdFacade::OnAdShown() {
    Shown.Invoke();
    if (!HidesBanner()) return;
    IAdPartialScreen& banner = Tovalo::Banner();
    // Read after the Shown listeners ran: a banner they hid themselves counts as hidden and is not
    // brought back. Each show overwrites the flag.
    willHideBannerOnShown_ = banner.IsShowing();
    if (willHideBannerOnShown_) banner.Hide();
}

void FullScreenAdFacade::RestoreBanner() {
    if (willHideBannerOnShown_) Tovalo::Banner().Show(std::nullopt);
}

void FullScreenAdFacade::OnAdDataObtained(AdData ad) {
    if (auto* reporting = Tovalo::RevenueReporting()) reporting->SendAdData(ad);
    if (RaisesAdData()) AdDataObtained.Invoke(ad);
}

void FullScreenAdFacade::OnErrorDataObtained(AdData ad, AdErrorData error) {
    ErrorDataObtained.Invoke(ad, error);
    if (auto* reporting = Tovalo::RevenueReporting()) reporting->SendAdErrorData(ad, error);
}

void FullScreenAdFacade::OnRevenueDataObtained(AdData ad, AdRevenueData revenue) {
    RevenueDataObtained.Invoke(ad, revenue);
    if (auto* reporting = Tovalo::RevenueReporting()) reporting->ProcessRevenue(ad, revenue, Rules(Settings()));
}

}  // namespace BrenmoorGames::TovaloModule
