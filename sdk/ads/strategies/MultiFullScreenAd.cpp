/*
 * Runs several full-screen units as one ad and picks by revenue which of them to show. Initialize
 * connects the units and loads the first alone; its Loaded or FailedToLoad event or the time-out
 * leads through ContinueAfterFirst to Load, which asks all units. Show lets SelectByRevenue score
 * the units and shows the winner, and a close may start the next round of loads.
 * lastSwitchedUnitId_ and switchDates_ carry the choice over to the next show, so a unit kept too
 * long gives way. What differs between formats comes from family_.
 */
#include "sdk/ads/strategies/MultiFullScreenAd.h"

#include <algorithm>
#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/World.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/ads/strategies/FullScreenAdRelay.h"
#include "sdk/core/runtime/TimeoutManager.h"

namespace BrenmoorGames::TovaloModule {
namespace {

// Falls back to default settings while the module has no config; the static keeps the returned
// reference valid.
const TovaloConfig& MultiAdModuleSettings() {
    static const TovaloConfig defaults;
    const TovaloConfig* config = Tovalo::Config();
    return config ? *config : defaults;
}

std::string LocalTimeText(AdClock::Time time) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::chrono::system_clock::to_time_t(time)));
}

}  // namespace

// first_ reads the member units_, as the parameter has been moved from, so units_ must be declared
// before it. Without units, first_ and selected_ stay null.
MultiFullScreenAd::MultiFullScreenAd(Units units, const ApplovinMediationServiceConfig& config, Utilities::ILog& log,
                                     const MultiAdFamily& family)
    : units_(std::move(units)),
      config_(config),
      log_(log),
      family_(family),
      first_(units_.empty() ? nullptr : units_.front().get()),
      selected_(first_) {}

MultiFullScreenAd::~MultiFullScreenAd() {
    // The time-out manager would otherwise call into a gone object.
    if (waitingForFirst_ && !Toolkin::TimeoutManager::ShuttingDown() && engine::World::HasCurrent())
        StopWaitingForFirst();
}

void MultiFullScreenAd::Line(const std::string& text) const { log_.Debug(family_.prefix + text); }

void MultiFullScreenAd::OperationLine(const std::string& text) const {
    if (family_.logsOperations) Line(text);
}

// This and the next three queries are true once one unit says so, and false without units.
// IsLoaded and IsLoading can thus be true together, for different units.
bool MultiFullScreenAd::Enabled() const {
    return std::ranges::any_of(units_, [](const auto& unit) { return unit->Enabled(); });
}
bool MultiFullScreenAd::IsLoaded() const {
    return std::ranges::any_of(units_, [](const auto& unit) { return unit->IsLoaded(); });
}
bool MultiFullScreenAd::IsLoading() const {
    return std::ranges::any_of(units_, [](const auto& unit) { return unit->IsLoading(); });
}
bool MultiFullScreenAd::IsShowing() const {
    return std::ranges::any_of(units_, [](const auto& unit) { return unit->IsShowing(); });
}

void MultiFullScreenAd::Initialize() {
    if (initialized_) return Line("Attempt to initialize already initialized ad instance");
    initialized_ = true;
    Line(family_.initialize);
    for (const auto& unit : units_) {
        if (!family_.skipsInitializedUnits || !unit->Initialized()) unit->Initialize();
        Forward(*unit);
    }
    if (!first_) return;
    WaitForFirst();
    if (family_.logsFirstLoad) Line("Load request to " + first_->AdUnitId() + " as first ad!");
    // Goes to the unit directly, not through loadGate_, so a block does not hold back the first
    // load. The loads that follow it do pass the gate.
    first_->Load();
    const float timeout = (config_.*family_.firstAdTimeout)();
    // Zero or less means no time-out: the other units then wait until the first has loaded or
    // failed.
    if (timeout > 0) {
        auto& timeouts = *Toolkin::TimeoutManager::Instance();
        timeouts.CreateContext(family_.timeoutContext, timeout);
        timeouts.StartListeningForTimeout(family_.timeoutContext, engine::DelegateKey::Named(this),
                                          [this] { OnFirstAdTimeout(); });
    }
}

void MultiFullScreenAd::WaitForFirst() {
    waitingForFirst_ = true;
    // A key of its own, apart from the `this` key used by Forward on the same unit. Removing the
    // wait handlers thus leaves the event relay in place.
    const auto key = engine::DelegateKey::Named(&waitingForFirst_);
    first_->Loaded.Add(key, [this] { ContinueAfterFirst(); });
    first_->FailedToLoad.Add(key, [this] { ContinueAfterFirst(); });
}

void MultiFullScreenAd::StopWaitingForFirst() {
    waitingForFirst_ = false;
    const auto key = engine::DelegateKey::Named(&waitingForFirst_);
    first_->Loaded.Remove(key);
    first_->FailedToLoad.Remove(key);
    if (auto* timeouts = Toolkin::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(family_.timeoutContext, engine::DelegateKey::Named(this));
}

void MultiFullScreenAd::OnFirstAdTimeout() {
    Line(family_.firstTimeout);
    ContinueAfterFirst();
}

void MultiFullScreenAd::ContinueAfterFirst() {
    Line("Continue after first ad...");
    // Whichever of loaded, failed and time-out comes first releases the others; the rest find
    // nothing to do.
    if (!first_ || !waitingForFirst_) return;
    StopWaitingForFirst();
    Load();
}

void MultiFullScreenAd::Load() {
    if (!loadGate_.Admit()) return OperationLine("Loading is blocked, will load once unblocked");
    for (const auto& unit : units_) {
        OperationLine("Load request made to " + unit->AdUnitId());
        unit->Load();
    }
}

void MultiFullScreenAd::Show(const AdTag& adTag) {
    // With no unit loaded the best-scoring one is still asked to show, so its own Show decides
    // what happens.
    UnitFullScreenAd* unit = SelectByRevenue();
    if (!unit) return;
    OperationLine("Show request made to " + unit->AdUnitId());
    unit->Show(adTag);
}

void MultiFullScreenAd::BlockLoad() {
    loadGate_.Block();
    OperationLine("Block loading");
}

void MultiFullScreenAd::UnblockLoad() {
    const bool asked = loadGate_.Unblock();
    OperationLine("Unblock loading");
    if (!asked) return;
    OperationLine("Load was requested while blocked, loading now...");
    Load();
}

double MultiFullScreenAd::SecondsSinceSwitch(const std::string& unitId, AdClock::Time now) const {
    auto it = switchDates_.find(unitId);
    // A unit without a switch date counts as just switched to; Score gives it no penalty anyway,
    // as it is not the last one switched to.
    if (it == switchDates_.end()) return 0;
    return std::chrono::duration<double>(now - it->second).count();
}

double MultiFullScreenAd::Score(const UnitFullScreenAd& unit, AdClock::Time now) const {
    const double elapsed = SecondsSinceSwitch(unit.AdUnitId(), now);
    const float interval = (config_.*family_.forceSwitchInterval)();
    // Revenues are fractions of a dollar and the penalty is in seconds: a unit kept for the
    // whole interval loses to any other at the next show.
    const bool penalized = interval > 0 && unit.AdUnitId() == lastSwitchedUnitId_ && elapsed >= interval;
    const double score = penalized ? unit.Records().Revenue() - elapsed : unit.Records().Revenue();
    Line(fmt::format("{} - rev: {} - time passed: {} - score: {}", unit.AdUnitId(), unit.Records().Revenue(), elapsed, score));
    return score;
}

UnitFullScreenAd* MultiFullScreenAd::SelectByRevenue() {
    if (selected_)
        Line(fmt::format(fmt::runtime(family_.current), selected_->AdUnitId(), selected_->Records().Revenue()));
    else
        Line(family_.noCurrent);
    for (const auto& unit : units_) Line(fmt::format(fmt::runtime(family_.unit), unit->AdUnitId(), unit->Records().Revenue()));
    if (units_.empty()) {
        Line("Empty selection, skip");
        return nullptr;
    }
    const AdClock::Time now = AdClock::Now();
    // A unit still reloading keeps the revenue of its last ad; showing it would fail while
    // another unit holds an ad. Only without any loaded unit do all compete.
    const bool anyLoaded = IsLoaded();
    UnitFullScreenAd* winner = nullptr;
    double best = 0;
    for (const auto& unit : units_) {
        // Scored before the loaded check so that the log shows units that are passed over too.
        const double score = Score(*unit, now);
        if (anyLoaded && !unit->IsLoaded()) continue;
        // The first of equal scores wins: the fast unit on a tie.
        if (!winner || score > best) {
            winner = unit.get();
            best = score;
        }
    }
    // winner is set here: units_ is not empty, and if anyLoaded is true at least one unit passed
    // the check. The date is written on a change of unit only, so a unit that keeps winning is
    // timed from its first win, not from its last show.
    if (winner->AdUnitId() != lastSwitchedUnitId_) {
        lastSwitchedUnitId_ = winner->AdUnitId();
        switchDates_[lastSwitchedUnitId_] = now;
        Line(fmt::format("{} switched to at: {}", lastSwitchedUnitId_, LocalTimeText(now)));
    }
    selected_ = winner;
    Line(fmt::format("{}\"{}\"", family_.switchedTo, winner->AdUnitId()));
    return winner;
}

void MultiFullScreenAd::Forward(UnitFullScreenAd& unit) {
    // The units live as long as this object, so plain handlers are enough.
    FullScreenAdRelay::Connect(unit, *this, engine::DelegateKey::Named(this), [this](FullScreenAdEvent event) {
        // Runs before the event is raised on this object, so after a close the new loads are
        // requested before outside listeners are told.
        Line(std::string("On") + ToString(event));
        // The shown unit is used up; the others are loaded already and skip the request.
        if (event == FullScreenAdEvent::Closed && MultiAdModuleSettings().*family_.autoLoadAfterClose) Load();
    });
}

}  // namespace BrenmoorGames::TovaloModule
