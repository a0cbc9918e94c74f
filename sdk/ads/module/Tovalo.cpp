/*
 * Starts the advertising module step by step and reloads missing ads when the network returns.
 * OnInitialize needs a registered service and waits for Nimbra, InitializeService starts that
 * service, and OnServiceReady reports the outcome and, on success, sets up the five facades. From
 * then on the module reacts to global saves and closed rewarded videos. The lifetime revenue and
 * the first-session flag live in the store, which the static accessors open on demand.
 */
#include "sdk/ads/module/Tovalo.h"

#include <algorithm>

#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/AdIdUtility.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/GlobalEventsManager.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace BrenmoorGames::TovaloModule {

using Toolkin::InitializationResult;
using Toolkin::InternetConnectionManager;
using Toolkin::NetworkReachability;

// Runs whether or not startup got as far as subscribing. The handlers are bound to this object, so
// an event that outlives it must not keep them.
Tovalo::~Tovalo() {
    InternetConnectionManager::NetworkReachabilityChanged.Unsubscribe(this, &Tovalo::OnReachabilityChanged);
    Toolkin::GlobalEventsManager::Save.Unsubscribe(this, &Tovalo::OnSave);
    RewardedVideo().Closed.Unsubscribe(this, &Tovalo::OnRewardedVideoClosed);
}

Utilities::ILog& Tovalo::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void Tovalo::RegisterService(IMediationService& service) {
    Tovalo& module = Instance();
    if (module.service_) return;
    module.service_ = &service;
    module.Logger().Debug("Registering Service: " + service.TypeName());
}

void Tovalo::OpenDebugMenu() {
    if (auto* service = Service()) service->OpenDebugMenu();
}

// The store is created once and kept by the module, so the returned reference must not outlive the
// instance.
VaultryModule::Vaultry& Tovalo::Store() {
    Tovalo& module = Instance();
    if (!module.store_)
        module.store_ = VaultryModule::Vaultry::FromPreferences(kStoreId, [](VaultryModule::VaultryError) {
            Instance().Logger().Error(
                "The store \"Tovalo\" could not be read: the lifetime ad revenue counts again from 0, and its "
                "threshold events may be sent once more.");
        });
    return *module.store_;
}

// A missing key reads as true; OnSave writes false, so the answer can change within the first run.
bool Tovalo::FirstSession() { return Store().Get<bool>(kFirstSessionKey, true); }
double Tovalo::CumulativeRevenue() { return Store().Get<double>(kCumulativeRevenueKey, 0.0); }
void Tovalo::SetCumulativeRevenue(double dollars) { Store().Set(kCumulativeRevenueKey, dollars); }

void Tovalo::OnInject() {
    if (auto* config = Config()) NimbraModule::Nimbra::RegisterConfig(config);
}

void Tovalo::OnInitialize(SetResult setResult) {
    setResult_ = std::move(setResult);
    if (!service_) {
        Logger().Error("There isn't any tovalo service registered. Please import a tovalo service");
        return setResult_(InitializationResult::FailedToInitialize);
    }
    auto& nimbra = NimbraModule::Nimbra::Instance();
    if (!nimbra.Ready()) Logger().Warn("Nimbra is required for Tovalo. Will continue after Nimbra initialization");
    // The result is ignored: whatever Nimbra reports here, the service is started.
    nimbra.WhenReady(alive_.Guard([this](InitializationResult) { InitializeService(); }));
}

void Tovalo::InitializeService() {
    CheckTesterDevice();
    Logger().Debug("Initializing Service: " + service_->TypeName());
    // Changes that arrive before the service is ready are only logged; OnReachabilityChanged
    // checks Ready before it loads.
    InternetConnectionManager::NetworkReachabilityChanged.Subscribe(this, &Tovalo::OnReachabilityChanged);
    service_->Initialize();
    service_->WhenReady(alive_.Guard([this](InitializationResult result) { OnServiceReady(result); }));
}

void Tovalo::CheckTesterDevice() {
    // Copied now, since the id may arrive later and on another thread; a list changed after this
    // is not looked at.
    std::vector<std::string> testers = Config() ? Config()->TestDeviceIds : std::vector<std::string>{};
    Toolkin::AdIdUtility::FetchAndDo(alive_.Guard([this, testers = std::move(testers)](std::string id) {
        const char* message = "Ad ID isn't in the testers list.";
        if (id.empty()) {
            message = "Ad ID is invalid.";
        } else if (std::ranges::find(testers, id) != testers.end()) {
            // Set where the id arrives; only the line waits for the main thread.
            isTesterDevice_ = true;
            message = "Ad ID is in the testers list.";
        }
        // The message pointer can be captured as it is: it points to string literals, which live
        // as long as the program.
        Toolkin::EngineMainThreadDispatcher::Enqueue([message] { Instance().Logger().Debug(message); });
    }));
}

void Tovalo::OnServiceReady(InitializationResult result) {
    if (result == InitializationResult::FailedToInitialize) {
        Logger().Error(service_->TypeName() + " Service initialization failed.");
        return setResult_(InitializationResult::FailedToInitialize);
    }
    // Subscribed only on success, so a run whose service fails does not clear the first-session
    // flag.
    Toolkin::GlobalEventsManager::Save.Subscribe(this, &Tovalo::OnSave);
    // The module's waiters run here, before the facades hear their ad objects.
    setResult_(result);
    InitializeAds();
}

void Tovalo::InitializeAds() {
    Logger().Debug("Initializing ads...");
    // The facades are initialised before the automatic loads below, and also when there is no
    // configuration.
    Banner().Initialize();
    Interstitial().Initialize();
    RewardedVideo().Initialize();
    AppOpen().Initialize();
    Mrec().Initialize();
    const TovaloConfig* config = Config();
    if (!config) return;
    // Decided once here: a cap raised from 0 later in the run has no effect, while the handler
    // reads a positive one afresh at each close.
    if (config->RewardedVideoInterstitialCap > 0)
        RewardedVideo().Closed.Subscribe(this, &Tovalo::OnRewardedVideoClosed);
    if (config->AutoLoadBannerAfterInit) {
        Logger().Debug("AutoLoadBannerAfterInit is enabled. Loading banner automatically.");
        Banner().Load();
    }
    if (config->AutoLoadInterstitialAfterInit) {
        Logger().Debug("AutoLoadInterstitialAfterInit is enabled. Loading interstitial automatically.");
        Interstitial().Load();
    }
    if (config->AutoLoadAppOpenAfterInit) {
        Logger().Debug("AutoLoadAppOpenAfterInit is enabled. Loading app open automatically.");
        AppOpen().Load();
    }
    if (config->AutoLoadRewardedVideoAfterInit) {
        Logger().Debug("AutoLoadRewardedVideoAfterInit is enabled. Loading rewarded video automatically.");
        RewardedVideo().Load();
    }
}

void Tovalo::OnSave() {
    // Set before Save, so that the flag is part of what this save writes.
    Store().Set(kFirstSessionKey, false);
    Store().Save();
}

void Tovalo::OnRewardedVideoClosed(bool /*result*/) {
    const TovaloConfig* config = Config();
    if (!config) return;
    // A cap never moves the next show earlier.
    const auto capped = AdClock::Now() + std::chrono::seconds(config->RewardedVideoInterstitialCap);
    // With a cap of 30 seconds, an interstitial due in 10 is moved to 30 and one due in 50 stays.
    if (capped > Interstitial().NextShowTime()) Interstitial().SetNextShowTime(capped);
}

void Tovalo::OnReachabilityChanged(NetworkReachability reachability) {
    const bool online = reachability != NetworkReachability::NotReachable;
    Logger().Debug(std::string("Game is ") + (online ? "ONLINE" : "OFFLINE"));
    if (!online || !service_ || !service_->Ready()) return;
    if (!Banner().IsLoaded()) {
        Logger().Debug("Reloading banner after being online");
        Banner().Load();
    }
    // An ad on screen is left alone, even if it no longer counts as loaded.
    auto idle = [](const IAd& ad) { return !ad.IsShowing() && !ad.IsLoaded(); };
    if (idle(Interstitial())) {
        Logger().Debug("Reloading interstitial after being online");
        Interstitial().Load();
    }
    if (idle(AppOpen())) {
        Logger().Debug("Reloading app open after being online");
        AppOpen().Load();
    }
    if (idle(Mrec())) {
        Logger().Debug("Reloading mrec after being online");
        Mrec().Load();
    }
    if (idle(RewardedVideo())) {
        Logger().Debug("Reloading rewarded video after being online");
        RewardedVideo().Load();
    }
}

}  // namespace BrenmoorGames::TovaloModule
