/*
 * Keeps a group of registry banners and decides which one stands for the group. Initialize starts
 * a coroutine that waits and then calls Select, over and over; Select compares the loaded members
 * and passes its choice to SwitchTo, which swaps the views if the old choice is on screen. Show
 * and the state queries work on selectedBanner_, while lastShownDate_ holds the times that force a
 * rotation. The coroutine can outlive the object, so it checks the alive token after each wait.
 */
#include "sdk/ads/strategies/MultipleBannerAd.h"

#include <algorithm>

#include "engine/core/World.h"
#include "sdk/ads/mediation/AdUnitId.h"
#include "sdk/ads/strategies/AdViewRelay.h"
#include "sdk/core/runtime/RoutineManager.h"

namespace BrenmoorGames::TovaloModule {

MultipleBannerAd::MultipleBannerAd(UnitBannerRegistry& registry, const std::vector<std::string>& ids,
                                   const std::vector<UnitBannerAd*>& existing, Utilities::ILog& log,
                                   const ApplovinMediationServiceConfig& config)
    : log_(log), config_(config) {
    const double now = Now();
    for (const std::string& raw : ids) {
        UnitBannerAd& banner = registry.New(AdUnitId::Trimmed(raw));
        if (std::ranges::find(bannerList_, &banner) != bannerList_.end()) continue;
        bannerList_.push_back(&banner);
        // Each member gets a date now, so Select can look it up with at() even for one that was
        // never shown.
        lastShownDate_[banner.AdUnitId()] = now;
    }
    auto showing = std::ranges::find_if(existing, [](const UnitBannerAd* b) { return b && b->IsShowing(); });
    if (showing != existing.end()) selectedBanner_ = *showing;
    else if (!bannerList_.empty()) selectedBanner_ = bannerList_.front();
}

MultipleBannerAd::~MultipleBannerAd() {
    for (UnitBannerAd* banner : bannerList_) AdViewRelay::Disconnect(*banner, engine::DelegateKey::Named(this));
}

double MultipleBannerAd::Now() const { return engine::World::Current().clock.unscaledTime(); }

double MultipleBannerAd::SecondsSinceShown(const UnitBannerAd& banner) const {
    // A banner without a date, which a selected one taken from outside the list can be, counts as
    // shown just now.
    auto found = lastShownDate_.find(banner.AdUnitId());
    return found != lastShownDate_.end() ? Now() - found->second : 0;
}

void MultipleBannerAd::Initialize() {
    log_.Debug(kPrefix + std::string("Initialize"));
    if (initialized_) return;
    initialized_ = true;
    for (UnitBannerAd* banner : bannerList_) {
        banner->Initialize();
        // Dates start again here, so the time between construction and Initialize does not count
        // towards the force-switch interval.
        lastShownDate_[banner->AdUnitId()] = Now();
        AdViewRelay::Connect(*banner, *this, engine::DelegateKey::Named(this));
    }
    (void)Toolkin::RoutineManager::Start(SelectionRoutine(alive_.Watched(), this));
}

void MultipleBannerAd::Load() {
    for (UnitBannerAd* banner : bannerList_) banner->Load();
}

void MultipleBannerAd::Show(const AdTag& adTag) {
    // Stored before the check for a selection, because SwitchTo later shows the next banner with
    // the same tag.
    currentAdTag_ = adTag;
    if (!selectedBanner_) return log_.Debug(kPrefix + std::string("No banner selected"));
    log_.Debug(kPrefix + std::string("Show selected banner: ") + selectedBanner_->AdUnitId());
    selectedBanner_->Show(adTag);
    lastShownDate_[selectedBanner_->AdUnitId()] = Now();
}

void MultipleBannerAd::Hide() {
    for (UnitBannerAd* banner : bannerList_)
        if (banner->IsShowing()) banner->Hide();
}

// The selection routine keeps running. AdViewUnit::Destroy clears the loaded flag, so later passes
// leave a destroyed member out until it has a fill again.
void MultipleBannerAd::Destroy() {
    for (UnitBannerAd* banner : bannerList_) banner->Destroy();
}

engine::Routine MultipleBannerAd::SelectionRoutine(engine::AliveToken::Watch alive, MultipleBannerAd* self) {
    const float initialDelay = self->config_.BannerInitialPollDelay();
    // Used for the log line alone; the loop reads the setting again before every wait.
    const float interval = self->config_.BannerRevenuePollInterval();
    self->log_.DebugFormat("[MULTIBANNERAD] Start select banner routine with initial delay of {0} and poll interval of {1}",
                           initialDelay, interval);
    co_await engine::WaitForSecondsRealtime{initialDelay};
    // The object may have been destroyed during the wait, so self must not be touched before this
    // check.
    if (alive.expired()) co_return;
    self->log_.Debug("[MULTIBANNERAD] Initial select ad call");
    self->Select();
    for (;;) {
        // A zero or negative interval would poll every frame.
        const float wait = std::max(self->config_.BannerRevenuePollInterval(), 1.0f);
        self->log_.DebugFormat("[MULTIBANNERAD] Waiting {0} seconds...", wait);
        co_await engine::WaitForSecondsRealtime{wait};
        if (alive.expired()) co_return;
        self->log_.Debug("[MULTIBANNERAD] POLL!");
        self->Select();
    }
}

void MultipleBannerAd::Select() {
    std::vector<UnitBannerAd*> candidates;
    std::ranges::copy_if(bannerList_, std::back_inserter(candidates), [](const UnitBannerAd* b) { return b->IsLoaded(); });
    // Highest revenue first, and equal amounts keep list order: 0.01, 0.03, 0.03 puts the second
    // member in front.
    std::ranges::stable_sort(candidates, std::ranges::greater{},
                             [](const UnitBannerAd* banner) { return banner->Records().Revenue(); });

    if (selectedBanner_)
        log_.DebugFormat("[MULTIBANNERAD] Current banner ad unit is {0}, ecpm: {1}", selectedBanner_->AdUnitId(),
                         selectedBanner_->Records().Revenue());
    else
        log_.Debug("[MULTIBANNERAD] No current banner!");
    for (const UnitBannerAd* candidate : candidates)
        log_.DebugFormat("[MULTIBANNERAD] Banner {0}, ecpm: {1}, seconds since switch: {2}", candidate->AdUnitId(),
                         candidate->Records().Revenue(), SecondsSinceShown(*candidate));

    if (candidates.empty()) return log_.Debug("[MULTIBANNERAD] Empty selection, skip");
    UnitBannerAd& best = *candidates.front();
    // A better payer is taken at once, whatever the dates; the force-switch interval matters only
    // when the best is already selected.
    if (!selectedBanner_ || best.AdUnitId() != selectedBanner_->AdUnitId()) return SwitchTo(best);

    const float forceSwitch = config_.BannerForceSwitchInterval();
    // Say the interval is 90, A at 0.03 is selected and was shown 100 seconds ago, and B at 0.01
    // was shown 300 seconds ago: 100 is not below 90, so B is chosen. On the next pass A is best
    // but not selected, so it returns if still loaded. If A is the sole candidate it is also the
    // oldest, and SwitchTo hides and shows it again when on screen, which renews its date.
    if (SecondsSinceShown(best) < forceSwitch) return log_.Debug("[MULTIBANNERAD] Current banner selected, skipping...");
    log_.DebugFormat(
        "[MULTIBANNERAD] Banner {0} has been shown for over {1}, forcing switch and selecting the ad that hasn't been "
        "shown for the longest time...",
        best.AdUnitId(), forceSwitch);
    // Oldest last show first; the list order breaks ties.
    UnitBannerAd* oldest = *std::ranges::min_element(candidates, [this](const UnitBannerAd* a, const UnitBannerAd* b) {
        const double at = lastShownDate_.at(a->AdUnitId()), bt = lastShownDate_.at(b->AdUnitId());
        if (at != bt) return at < bt;
        return std::ranges::find(bannerList_, a) < std::ranges::find(bannerList_, b);
    });
    log_.DebugFormat("[MULTIBANNERAD] Banner {0} was last shown {1} seconds ago. Selecting...", oldest->AdUnitId(),
                     SecondsSinceShown(*oldest));
    SwitchTo(*oldest);
}

void MultipleBannerAd::SwitchTo(UnitBannerAd& banner) {
    const bool wasShowing = selectedBanner_ && selectedBanner_->IsShowing();
    log_.DebugFormat("[MULTIBANNERAD] Banner \"{0}\" (was showing: {1}) will be switched with \"{2}\"",
                     selectedBanner_ ? selectedBanner_->AdUnitId() : std::string(), wasShowing, banner.AdUnitId());
    // When the old choice is not on screen only the selection changes: no view is shown and the
    // new banner's date stays as it was.
    if (wasShowing) {
        log_.Debug("[MULTIBANNERAD] Hide \"" + selectedBanner_->AdUnitId() + "\" and show \"" + banner.AdUnitId() + "\"");
        selectedBanner_->Hide();
        banner.Show(currentAdTag_);
        lastShownDate_[banner.AdUnitId()] = Now();
    }
    selectedBanner_ = &banner;
    log_.Debug("[MULTIBANNERAD] Current banner switched to \"" + banner.AdUnitId() + "\"");
}

}  // namespace BrenmoorGames::TovaloModule
