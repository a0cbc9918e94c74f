/*
 * Steers banner calls to a current object and swaps that object at most once, from the fast banner
 * to the multi banner. Load opens the waiting phase, and the fast banner's Shown event or the
 * time-out closes it in ContinueAfterFastBanner, which moves the event relay, starts the multi
 * banner and arranges its first show. current_ decides where calls go, waitingForFastBanner_ lets
 * the handover run once, and adTag_ keeps the last tag for shows started from here. Initialize has
 * to come first, since it connects the current banner's events to this object.
 */
#include "sdk/ads/strategies/BusinessBannerAd.h"

#include <algorithm>

#include <fmt/format.h>

#include "sdk/ads/module/Tovalo.h"
#include "sdk/ads/strategies/AdViewRelay.h"
#include "sdk/core/runtime/TimeoutManager.h"

namespace BrenmoorGames::TovaloModule {
namespace {

bool AutoShowBannerAfterLoad() {
    const TovaloConfig* config = Tovalo::Config();
    return config && config->AutoShowBannerAfterLoad;
}

}  // namespace

// The class declares registry_ before defaultBanner_ and multiBanner_, so it exists when the units
// are made and is destroyed after the multi banner that was given them.
BusinessBannerAd::BusinessBannerAd(MediationSdk& sdk, Utilities::ILog& log, const ApplovinMediationServiceConfig& config,
                                   BlockableAds blockable)
    : log_(log),
      config_(config),
      blockable_(std::move(blockable)),
      registry_(sdk, log, config),
      defaultBanner_(registry_.New(config.BannerID())) {
    if (config.UseFastBanner()) fastBanner_ = &registry_.New(config.FastBannerId());
    std::vector<UnitBannerAd*> existing;
    if (fastBanner_) existing.push_back(fastBanner_);
    // The multi banner receives the units made here, fast one first, so one unit can have two
    // roles.
    existing.push_back(&defaultBanner_);
    multiBanner_ = std::make_unique<MultipleBannerAd>(registry_, config.BannerAdUnitIds(), existing, log, config);
    if (fastBanner_) {
        current_ = fastBanner_;
        log_.Debug(kPrefix + std::string("Set FAST BANNER as current banner"));
    } else {
        current_ = &defaultBanner_;
        log_.Debug(kPrefix + std::string("Set DEFAULT BANNER as current banner"));
    }
}

// Members are destroyed after this body, so the banners still exist while their handlers on this
// object are removed. The time-out callback is left to the alive_ guard.
BusinessBannerAd::~BusinessBannerAd() {
    const auto key = engine::DelegateKey::Named(this);
    AdViewRelay::Disconnect(*current_, key);
    if (fastBanner_) fastBanner_->Shown.Unsubscribe(this, &BusinessBannerAd::ContinueAfterFastBanner);
    multiBanner_->Loaded.Unsubscribe(this, &BusinessBannerAd::ShowCurrentAfterMultiLoaded);
}

void BusinessBannerAd::LogCurrent(const char* format) const {
    log_.Debug(fmt::format(fmt::runtime(format), current_ == fastBanner_, current_ == multiBanner_.get(),
                           current_ == &defaultBanner_));
}

void BusinessBannerAd::Initialize() {
    log_.Debug(kPrefix + std::string("Initialize all banners"));
    current_->Initialize();
    AdViewRelay::Connect(*current_, *this, engine::DelegateKey::Named(this));
    log_.Debug(kPrefix + std::string("Registered events to current banner"));
}

void BusinessBannerAd::Load() {
    // A repeated call during loading ends here, so the wait, the block and the time-out are not
    // set up again.
    if (current_->IsLoading() || current_->IsLoaded()) return;
    if (!InFastBannerPhase()) {
        log_.Debug(kPrefix + std::string("Load request made! Current banner is not fast banner"));
        return current_->Load();
    }
    log_.Debug(kPrefix + std::string("Load request made! Current banner is fast banner. Blocking loading of other ad types"));
    waitingForFastBanner_ = true;
    fastBanner_->Shown.Subscribe(this, &BusinessBannerAd::ContinueAfterFastBanner);
    fastBanner_->Load();
    SetBlocked(true);
    // With the time-out off, the Shown event is what ends the waiting phase; a finished load alone
    // does not.
    if (!config_.FastBannerTimeoutEnabled()) return;
    auto* timeouts = Toolkin::TimeoutManager::Instance();
    if (!timeouts) return;
    timeouts->CreateContext(kTimeoutContext, config_.FastBannerTimeout());
    timeouts->StartListeningForTimeout(kTimeoutContext, engine::DelegateKey::Named(&alive_),
                                       alive_.Guard([this] { OnFastBannerTimeout(); }));
}

void BusinessBannerAd::SetBlocked(bool blocked) {
    if (!blockable_) return;
    for (IApplovinAd* ad : blockable_()) {
        if (!ad) continue;
        if (blocked) ad->BlockLoad();
        else ad->UnblockLoad();
    }
}

void BusinessBannerAd::OnFastBannerTimeout() {
    log_.Debug(kPrefix + std::string("Fast banner timeout! Continue normally"));
    ContinueAfterFastBanner();
}

void BusinessBannerAd::ContinueAfterFastBanner() {
    // The show and the time-out may both arrive; the first one hands over.
    if (!waitingForFastBanner_) return;
    waitingForFastBanner_ = false;
    const auto key = engine::DelegateKey::Named(this);
    fastBanner_->Shown.Unsubscribe(this, &BusinessBannerAd::ContinueAfterFastBanner);
    if (auto* timeouts = Toolkin::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(kTimeoutContext, engine::DelegateKey::Named(&alive_));

    // May start loads at once: a BusinessFullScreenAd in the list loads now if it was asked to
    // while blocked.
    SetBlocked(false);
    log_.Debug(kPrefix + std::string("Fast banner loaded or timed out, unblocking other ad types"));

    // Must run while current_ still points at the fast banner; after the switch its handlers would
    // stay and both banners would be heard.
    AdViewRelay::Disconnect(*current_, key);
    LogCurrent("[BANNERBUSINESS] Unregister current banner (fast: {0}, multi: {1}, default: {2})");
    current_ = multiBanner_.get();
    log_.Debug(kPrefix + std::string("Switch to mutli banner"));
    AdViewRelay::Connect(*current_, *this, key);
    log_.Debug(kPrefix + std::string("Register multi banner"));
    multiBanner_->Initialize();
    log_.Debug(kPrefix + std::string("Initialize multi banner"));

    const UnitBannerAd* selected = multiBanner_->Selected();
    if (selected && selected->IsLoaded() && AutoShowBannerAfterLoad()) {
        multiBanner_->Show(adTag_);
    } else {
        // Remembers whether a banner was on screen, so that the multi banner can take its place.
        // The subscription precedes the Load below, so a load that finishes at once is still
        // heard.
        showMultiBannerAfterFastBanner_ = fastBanner_->IsShowing();
        multiBanner_->Loaded.Subscribe(this, &BusinessBannerAd::ShowCurrentAfterMultiLoaded);
    }
    multiBanner_->Load();
    log_.Debug(kPrefix + std::string("Multi banner load request."));
}

void BusinessBannerAd::ShowCurrentAfterMultiLoaded() {
    multiBanner_->Loaded.Unsubscribe(this, &BusinessBannerAd::ShowCurrentAfterMultiLoaded);
    // A fast banner on screen at the handover leads to a show even with auto-show off. After a
    // time-out with nothing on screen and auto-show off, the multi banner loads but waits for a
    // call to Show.
    if (!showMultiBannerAfterFastBanner_ && !AutoShowBannerAfterLoad()) return;
    current_->Show(adTag_);
    LogCurrent("[BANNERBUSINESS] Show current banner (fast: {0}, multi: {1}, default: {2})");
    showMultiBannerAfterFastBanner_ = false;
}

void BusinessBannerAd::Show(const AdTag& adTag) {
    log_.Debug(kPrefix + std::string("Request to show current banner with tag ") + adTag.value_or(""));
    adTag_ = adTag;
    current_->Show(adTag);
}

void BusinessBannerAd::Hide() {
    log_.Debug(kPrefix + std::string("Request to hide current banner"));
    current_->Hide();
}

void BusinessBannerAd::Destroy() {
    // Each unit once, however many roles it has. The current object stays heard, so a
    // banner loaded again after this still reaches the facade.
    std::vector<UnitBannerAd*> units = multiBanner_->Banners();
    units.push_back(&defaultBanner_);
    if (fastBanner_) units.push_back(fastBanner_);
    std::vector<UnitBannerAd*> done;
    for (UnitBannerAd* unit : units) {
        // If the multi banner lists the fast and default units too, they come up twice in `units`;
        // `done` drops the second one.
        if (std::ranges::find(done, unit) != done.end() || unit->IsDestroyed()) continue;
        done.push_back(unit);
        unit->Destroy();
    }
}

}  // namespace BrenmoorGames::TovaloModule
