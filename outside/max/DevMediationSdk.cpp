/*
 * Plays a mediated ad SDK without asking an ad network: fills, prices, delays and failures are
 * drawn from the profile and a random engine, and their outcome reaches subscribers through
 * `worker_`. A full-screen ad moves from `loading_` to `loaded_`, is taken out by a show and then
 * occupies `shown_` until it is hidden. Banners and MRECs live in `views_`, where a load, its
 * answer and a timed refresh form a loop while the view is on screen. A frame hook in the attached
 * world draws the views from that state. `mutex_` guards the ad state and is released before
 * subscribers run, because they may call straight back in.
 */
#include "outside/max/DevMediationSdk.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Canvas.h"

namespace outside {
namespace {

using BrenmoorGames::Toolkin::SubscriptionId;
using namespace BrenmoorGames::TovaloModule;

void Log(std::string_view text) { engine::PlatformLog::Write(engine::LogSeverity::Debug, DevMediationSdk::kTag, text); }

// Wording for the log and the debugger's callback list. The return after the switch serves a value
// outside the enumerators.
std::string_view Name(FullScreenFormat format) {
    switch (format) {
    case FullScreenFormat::Interstitial: return "interstitial";
    case FullScreenFormat::Rewarded: return "rewarded";
    case FullScreenFormat::AppOpen: return "app open";
    }
    return "full screen";
}

std::string_view Name(AdViewFormat format) { return format == AdViewFormat::Banner ? "banner" : "MREC"; }

// Unlike `Name`, this text leaves the class: it becomes `adFormat` in the `AdInfo` that
// subscribers receive.
std::string_view Label(FullScreenFormat format) {
    switch (format) {
    case FullScreenFormat::Interstitial: return "INTER";
    case FullScreenFormat::Rewarded: return "REWARDED";
    case FullScreenFormat::AppOpen: return "APPOPEN";
    }
    return "";
}

// Title on the test card a player sees.
std::string_view DisplayName(FullScreenFormat format) {
    switch (format) {
    case FullScreenFormat::Interstitial: return "Interstitial";
    case FullScreenFormat::Rewarded: return "Rewarded video";
    case FullScreenFormat::AppOpen: return "App open";
    }
    return "";
}

// The SDK's own wording of its codes.
ErrorInfo Error(int code) {
    // The codes come from the profile as plain numbers, so one without a case here is possible. It
    // keeps its number and goes out with the text "Unspecified error".
    const auto known = static_cast<ErrorCode>(code);
    std::string message = "Unspecified error";
    switch (known) {
    case ErrorCode::NoFill: message = "No Fill"; break;
    case ErrorCode::AdLoadFailed: message = "Ad load failed"; break;
    case ErrorCode::AdDisplayFailed: message = "Ad display failed"; break;
    case ErrorCode::NetworkError: message = "Network error"; break;
    case ErrorCode::NetworkTimeout: message = "Network timeout"; break;
    case ErrorCode::NoNetwork: message = "No network"; break;
    case ErrorCode::FullscreenAdAlreadyShowing: message = "Another fullscreen ad is already showing"; break;
    case ErrorCode::FullscreenAdNotReady: message = "Ad not ready"; break;
    case ErrorCode::FullscreenAdAlreadyLoading: message = "Ad is already loading"; break;
    case ErrorCode::FullscreenAdLoadWhileShowing: message = "Cannot load while the ad is showing"; break;
    case ErrorCode::DontKeepActivitiesEnabled: message = "Don't keep activities is enabled"; break;
    case ErrorCode::InvalidAdUnitId: message = "Invalid ad unit id"; break;
    case ErrorCode::Unspecified: break;
    }
    return {known, std::move(message), ""};
}

}  // namespace

// A unit's own entry replaces the default profile as a whole; nothing is merged here. The
// reference points into this profile and is good only as long as the profile lives.
const AdUnitProfile& DevMediationSdk::Profile::UnitProfile(const std::string& adUnitId) const {
    auto found = units.find(adUnitId);
    return found != units.end() ? found->second : defaultUnit;
}

// Each line gets the path of its setting in front, so a problem "x" of unit "abc" reads
// "units.abc.x" and can be found in the JSON file.
std::vector<std::string> DevMediationSdk::Profile::Problems() const {
    std::vector<std::string> problems;
    for (auto& problem : defaultUnit.Problems()) problems.push_back("defaultUnit." + problem);
    for (const auto& [id, unit] : units)
        for (auto& problem : unit.Problems()) problems.push_back(fmt::format("units.{}.{}", id, problem));
    if (rewardAmount < 0) problems.push_back("rewardAmount: must not be negative");
    return problems;
}

// Only this constructor checks the profile and throws; one handed directly to the other
// constructor is used as it is.
DevMediationSdk::DevMediationSdk(const OutsideProfiles& profiles)
    : DevMediationSdk(profiles.Read<Profile>(kSdk), profiles.seed().EngineFor(kSdk), profiles.clock()) {
    if (const auto problems = profile_.Problems(); !problems.empty()) {
        std::string text = fmt::format("{}/{}.json:", OutsideProfiles::kFolder, kSdk);
        for (const auto& problem : problems) text += "\n  " + problem;
        throw ProfileError(text);
    }
}

// Members are initialised in the order the class declares them. `clock_` copies the pointer and
// `worker_` moves it away, so `clock_` has to be declared before `worker_` or it would end up
// null.
DevMediationSdk::DevMediationSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock)
    : profile_(std::move(profile)), random_(std::move(random)), clock_(clock), worker_(kTag, std::move(clock)) {}

// The frame hook captures `this`, so it must not outlive the object.
DevMediationSdk::~DevMediationSdk() {
    if (world_) world_->RemoveFrameHooks(this);
}

// Moves everything visible to another world, or to none when `world` is null. Loaded ads and the
// entries of `views_` survive the move: `DrawAdViews` builds new drawn views from them in the new
// world. Without a world, full-screen ads run on a timer and banners are not drawn.
void DevMediationSdk::ShowAdsIn(engine::World* world, TestAdCard::Closing closing) {
    // An ad on screen in the old world would never be closed there.
    if (card_) card_->Close();
    card_.reset();
    drawnViews_.clear();
    debugger_.reset();
    // Hooks are registered under `this` as owner, so this takes the old one away before the new
    // world gets its own.
    if (world_) world_->RemoveFrameHooks(this);
    world_ = world;
    closing_ = closing;
    if (world_)
        world_->AddFrameHook(engine::FramePhase::AfterUpdate, this, [this] {
            // The preview key works only when a player closes the ads.
            if (closing_ == TestAdCard::Closing::ByPlayer && world_->input.GetKeyDown(kPreviewKey)) Preview();
            DrawAdViews();
            // A debugger screen without a root is finished. Dropping it before the next line keeps
            // `SetText` from reaching it.
            if (debugger_ && !debugger_->root()) debugger_.reset();
            if (debugger_) debugger_->SetText(DebuggerText());
        });
}

// Shows the interstitial card on request, outside the load and show cycle: it neither reads nor
// sets `shown_` and its handlers only log, so subscribers hear nothing. It needs `world_`, which
// the frame hook calling it guarantees. When the default unit's draw does not fill, the first
// network and the lowest eCPM stand in so that there is still a card to look at.
void DevMediationSdk::Preview() {
    if (card_ && card_->root()) return;
    const auto ad = Fill(Label(FullScreenFormat::Interstitial), "preview", profile_.defaultUnit, 0);
    const AdUnitProfile& unit = profile_.defaultUnit;
    const std::string network = ad ? ad->info.networkName : unit.networks.front();
    Log("shows a preview of its test ad");
    TestAdCard::Handlers handlers{.onClicked = [] { Log("its preview was tapped"); },
                                  .onCompleted = [] {},
                                  .onClosed = [](bool) { Log("its preview was closed"); }};
    card_ = TestAdCard::Open(*world_, clock_, closing_,
                             {"Interstitial (preview)", network, ad ? ad->ecpm : unit.ecpmMin, unit.currency,
                              unit.viewSeconds, false},
                             std::move(handlers));
}

// The enumerator's number is the index, so the formats must count up from zero and the array must
// have a place for each.
HandlerList<MediationSdk::FullScreenCallbacks>& DevMediationSdk::ListOf(FullScreenFormat format) {
    return fullScreenHandlers_[static_cast<int>(format)];
}

HandlerList<MediationSdk::AdViewCallbacks>& DevMediationSdk::ListOf(AdViewFormat format) {
    return adViewHandlers_[static_cast<int>(format)];
}

// Notes the event for the debugger, then hands every subscriber of the format to `deliver`. The
// lock covers only the note: a handler that loads or shows an ad takes `mutex_` again, which would
// hang if it were still held here. Callers in this class run it from work posted to `worker_`, so
// a subscriber is not called from inside its own request.
template <class Format, class Deliver>
void DevMediationSdk::Broadcast(Format format, std::string_view event, const std::string& adUnitId, Deliver&& deliver) {
    {
        std::lock_guard lock(mutex_);
        recentCallbacks_.push_back(fmt::format("{} {}: {}", Name(format), adUnitId, event));
        // Keeps the latest `kRecentCallbacks` lines; the oldest goes first.
        if (recentCallbacks_.size() > kRecentCallbacks) recentCallbacks_.pop_front();
    }
    ListOf(format).ForEach(deliver);
}

// A subscriber added after the SDK has started is not told about it afterwards; it has to ask
// `IsInitialized`.
SubscriptionId DevMediationSdk::SubscribeSdkInitialized(std::function<void(const SdkConfiguration&)> onInitialized) {
    return initializedHandlers_.Add(std::move(onInitialized));
}

SubscriptionId DevMediationSdk::Subscribe(FullScreenFormat format, FullScreenCallbacks callbacks) {
    return ListOf(format).Add(std::move(callbacks));
}

SubscriptionId DevMediationSdk::Subscribe(AdViewFormat format, AdViewCallbacks callbacks) {
    return ListOf(format).Add(std::move(callbacks));
}

// An id does not say which list it belongs to, so the lists are tried in turn until one held it.
// That requires ids to be unique across all the lists. An unknown id changes nothing.
void DevMediationSdk::Unsubscribe(SubscriptionId id) {
    if (initializedHandlers_.Remove(id)) return;
    for (auto& list : fullScreenHandlers_)
        if (list.Remove(id)) return;
    for (auto& list : adViewHandlers_)
        if (list.Remove(id)) return;
}

// These three calls have no effect on ads or callbacks; they are logged so a tester can see that
// the game made them.
void DevMediationSdk::SetVerboseLogging(bool enabled) { Log(fmt::format("set verbose logging {}", enabled)); }
void DevMediationSdk::SetSdkKey(std::string sdkKey) { Log("set SDK key " + sdkKey); }
void DevMediationSdk::SetUserId(std::string userId) { Log("set user id " + userId); }

// Starts the SDK after a drawn delay. Ads do not wait for it: `Load` and `Show` work without
// looking at `initialized_`.
void DevMediationSdk::InitializeSdk() {
    {
        std::lock_guard lock(mutex_);
        // The SDK starts once; a second call changes nothing.
        if (initializing_) return Log("asked to initialize again; already started or starting");
        // Set under the same lock as the test above, so of two simultaneous calls only one goes on
        // to draw a delay and post an answer.
        initializing_ = true;
    }
    const double latency = random_.Draw(profile_.latency);
    Log(fmt::format("asked to initialize; answers success {}, consent dialog {}, country {} in {:.2f} s",
                    profile_.initSuccess, ToString(profile_.consentDialogState), profile_.countryCode, latency));
    worker_.PostAfter(latency, [this] {
        {
            std::lock_guard lock(mutex_);
            // This becomes true even when the profile says initialisation fails; the failure is
            // reported through `initSuccess` in the configuration. It has to come before
            // `GetSdkConfiguration`, which returns an empty configuration until then, and the lock
            // has to end first because that call takes it too.
            initialized_ = true;
        }
        const SdkConfiguration configuration = GetSdkConfiguration();
        initializedHandlers_.ForEach([&](const auto& handler) { handler(configuration); });
    });
}

bool DevMediationSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

SdkConfiguration DevMediationSdk::GetSdkConfiguration() const {
    if (!IsInitialized()) return {};
    return {profile_.initSuccess, profile_.consentDialogState, profile_.countryCode};
}

// Logged only, like the setters above; consent, age and mute settings do not alter what is drawn.
void DevMediationSdk::SetIsAgeRestrictedUser(bool restricted) { Log(fmt::format("set age-restricted user {}", restricted)); }
void DevMediationSdk::SetMuted(bool muted) { Log(fmt::format("set muted {}", muted)); }
void DevMediationSdk::SetCreativeDebuggerEnabled(bool enabled) {
    Log(fmt::format("set creative debugger enabled {}", enabled));
}
void DevMediationSdk::SetHasUserConsent(bool hasConsent) { Log(fmt::format("set has user consent {}", hasConsent)); }

// Every request is counted, even when no screen opens because there is no world, ads close by
// themselves or the debugger is already up.
void DevMediationSdk::ShowMediationDebugger() {
    {
        std::lock_guard lock(mutex_);
        ++debuggerShows_;
    }
    Log("asked to show the mediation debugger");
    if (world_ && closing_ == TestAdCard::Closing::ByPlayer && !(debugger_ && debugger_->root()))
        debugger_ = MediationDebuggerScreen::Open(*world_);
}

// Builds the whole debugger page anew; the frame hook asks for it each frame while the screen is
// open.
std::string DevMediationSdk::DebuggerText() const {
    auto describe = [](const AdUnitProfile& unit) {
        std::string networks;
        // Puts the comma before each name but the first: networks "A" and "B" read "A, B". The
        // fill rate is printed as a percentage, so 0.85 reads "fill 85%".
        for (const auto& network : unit.networks) networks += (networks.empty() ? "" : ", ") + network;
        return fmt::format("fill {:.0f}%, eCPM {:.2f}-{:.2f} {}, load {:.1f} s, networks {}", unit.fillRate * 100,
                           unit.ecpmMin, unit.ecpmMax, unit.currency, unit.loadLatency.seconds, networks);
    };
    std::string text = fmt::format("SDK {}, country {}\n\nAny unit: {}\n",
                                   IsInitialized() ? "started" : "not started", profile_.countryCode,
                                   describe(profile_.defaultUnit));
    for (const auto& [id, unit] : profile_.units) text += fmt::format("{}: {}\n", id, describe(unit));
    // Taken only now because `IsInitialized`, used for the heading above, locks the same mutex.
    std::lock_guard lock(mutex_);
    text += "\nLoaded:";
    if (loaded_.empty()) text += " none";
    for (const auto& [key, ad] : loaded_)
        text += fmt::format("\n  {} {} ({}, {:.2f})", Name(key.first), key.second, ad.info.networkName, ad.ecpm);
    text += "\n\nLatest callbacks:";
    for (const auto& line : recentCallbacks_) text += "\n  " + line;
    return text;
}

int DevMediationSdk::mediationDebuggerShows() const {
    std::lock_guard lock(mutex_);
    return debuggerShows_;
}

// Decides the result of one load in advance; nullopt means it does not fill. All draws happen in a
// single `With` call on one engine, so their order is part of what a seed reproduces: adding or
// reordering a draw changes every later result. `expiresAt` is left for `Load` to set when the ad
// arrives.
std::optional<DevMediationSdk::LoadedAd> DevMediationSdk::Fill(std::string_view formatLabel, const std::string& adUnitId,
                                                              const AdUnitProfile& unit, double latency) {
    return random_.With([&](std::mt19937_64& engine) -> std::optional<LoadedAd> {
        // The draw lies in [0, 1), so a rate of 1 always fills and 0 never does. At 0.8 a draw of
        // 0.79 fills and 0.8 does not.
        if (std::uniform_real_distribution<double>(0, 1)(engine) >= unit.fillRate) return std::nullopt;
        LoadedAd ad;
        // The upper end is raised to `ecpmMin` when the profile has them reversed, as the
        // distribution requires an ordered range.
        ad.ecpm = std::uniform_real_distribution<double>(unit.ecpmMin, std::max(unit.ecpmMin, unit.ecpmMax))(engine);
        const std::string& network =
            unit.networks[std::uniform_int_distribution<std::size_t>(0, unit.networks.size() - 1)(engine)];
        ad.info.adUnitIdentifier = adUnitId;
        ad.info.adFormat = formatLabel;
        ad.info.networkName = network;
        ad.info.networkPlacement = fmt::format("{}-{}", network, adUnitId);
        ad.info.creativeIdentifier = fmt::format("{:016x}", engine());
        // eCPM is the price of a thousand impressions, revenue that of one, in US dollars: an eCPM
        // of 8 at 1.1 dollars per unit gives 8 / 1000 * 1.1 = 0.0088.
        ad.info.revenue = ad.ecpm / 1000 * unit.usdPerCurrencyUnit;
        ad.info.latencyMillis = static_cast<std::int64_t>(latency * 1000);
        return ad;
    });
}

// Ends in one of three ways: a load on its way swallows the request, an unexpired ad is answered
// as loaded at once, and anything else starts a new load. Each accepted load is answered by
// exactly one loaded or load-failed event, after the drawn delay.
void DevMediationSdk::Load(FullScreenFormat format, const std::string& adUnitId) {
    const UnitKey key{format, adUnitId};
    const AdUnitProfile& unit = profile_.UnitProfile(adUnitId);
    {
        std::lock_guard lock(mutex_);
        // One answer per load on its way, as the SDK keeps one load per unit.
        if (loading_.contains(key))
            return Log(fmt::format("asked to load {} {} while it loads; the answer on its way serves", Name(format),
                                   adUnitId));
        // An expired ad does not count as loaded; it stays in the map until a new fill overwrites
        // it or a show throws it out.
        if (auto found = loaded_.find(key); found != loaded_.end() && found->second.expiresAt > clock_->Now()) {
            Log(fmt::format("asked to load {} {}, which holds a loaded ad; it answers loaded again", Name(format),
                            adUnitId));
            // The info is copied while the lock is held, since the entry may be shown and erased
            // before the worker gets to this.
            worker_.Post([this, format, adUnitId, info = found->second.info] {
                Broadcast(format, "loaded", adUnitId, [&](const FullScreenCallbacks& callbacks) {
                    if (callbacks.onLoaded) callbacks.onLoaded(adUnitId, info);
                });
            });
            return;
        }
        // Marked before the lock is released, so a second request arriving during the draws below
        // already finds the load.
        loading_.insert(key);
    }
    // The outcome is settled here and only delivered later, which lets the log tell a tester at
    // once what will happen and when.
    const double latency = random_.Draw(unit.loadLatency);
    std::optional<LoadedAd> ad = Fill(Label(format), adUnitId, unit, latency);
    if (ad)
        Log(fmt::format("asked to load {} {}; {} fills it at eCPM {:.2f} {} in {:.2f} s", Name(format), adUnitId,
                        ad->info.networkName, ad->ecpm, unit.currency, latency));
    else
        Log(fmt::format("asked to load {} {}; fails with {} in {:.2f} s", Name(format), adUnitId, unit.noFillErrorCode,
                        latency));
    worker_.PostAfter(latency, [this, key, ad, expiry = unit.expirySeconds, code = unit.noFillErrorCode]() mutable {
        {
            std::lock_guard lock(mutex_);
            // Cleared before the callbacks run, so a subscriber can ask for the next load from its
            // load-failed handler without being turned away.
            loading_.erase(key);
            if (ad) {
                // The lifetime counts from arrival, not from the request: asked at 10 s with a
                // delay of 0.5 s and an expiry of 14400 s, the ad lasts until 14410.5 s.
                ad->expiresAt = clock_->Now() + expiry;
                loaded_[key] = *ad;
            }
        }
        const ErrorInfo error = Error(code);
        Broadcast(key.first, ad ? "loaded" : "load failed " + error.ToString(), key.second, [&](const FullScreenCallbacks& callbacks) {
            if (ad && callbacks.onLoaded) callbacks.onLoaded(key.second, ad->info);
            if (!ad && callbacks.onLoadFailed) callbacks.onLoadFailed(key.second, error);
        });
    });
}

// Uses the same limit as `Load` and `TakeForShow`: at exactly `expiresAt` the ad is gone. It may
// say true while another ad is on screen, in which case `Show` still refuses.
bool DevMediationSdk::IsReady(FullScreenFormat format, const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto found = loaded_.find({format, adUnitId});
    return found != loaded_.end() && found->second.expiresAt > clock_->Now();
}

// Claims the loaded ad for a show, or returns why it cannot be shown. Checking and claiming happen
// under one lock, so two shows cannot get the same ad. `shown` is left as the caller filled it
// when there was no ad to take; after a drawn display failure it holds the ad that was used up.
std::optional<ErrorInfo> DevMediationSdk::TakeForShow(const UnitKey& key, const std::string& placement,
                                                       LoadedAd& shown) {
    std::lock_guard lock(mutex_);
    auto found = loaded_.find(key);
    if (found != loaded_.end() && found->second.expiresAt <= clock_->Now()) {
        Log(fmt::format("{} {}: its loaded ad has expired", Name(key.first), key.second));
        loaded_.erase(found);
        found = loaded_.end();
    }
    // Tested before the ad is taken, so a show refused because another ad is on screen leaves the
    // loaded one for later.
    if (shown_) return Error(static_cast<int>(ErrorCode::FullscreenAdAlreadyShowing));
    if (found == loaded_.end()) return Error(static_cast<int>(ErrorCode::FullscreenAdNotReady));
    shown = std::move(found->second);
    loaded_.erase(found);  // an ad is shown once, whether its show succeeds or not
    shown.info.placement = placement;
    const AdUnitProfile& unit = profile_.UnitProfile(key.second);
    // With a rate of 0.25 a draw of 0.2 fails and 0.25 does not; a rate of 0 never fails.
    const bool fails = random_.With(
        [&](std::mt19937_64& engine) { return std::uniform_real_distribution<double>(0, 1)(engine) < unit.displayFailureRate; });
    if (fails) return Error(unit.displayFailureErrorCode);
    // Set only on success. From here every full-screen show of any format is refused until
    // `PostHidden` clears it.
    shown_ = ShownAd{key.first, shown.info};
    return std::nullopt;
}

// Claims the ad, reports it as displayed and paid, then puts it on screen. A refusal leads to a
// single display-failed event instead.
void DevMediationSdk::Show(FullScreenFormat format, const std::string& adUnitId, std::optional<std::string> placement,
                           std::string customData) {
    LoadedAd ad;
    // Filled in beforehand so that a refusal without an ad still tells subscribers the unit,
    // format and placement.
    ad.info.adUnitIdentifier = adUnitId;
    ad.info.adFormat = Label(format);
    ad.info.placement = placement.value_or("");
    const auto refusal = TakeForShow({format, adUnitId}, placement.value_or(""), ad);
    Log(fmt::format("asked to show {} {} (placement {}, custom data {}): {}", Name(format), adUnitId,
                    placement.value_or("none"), customData, refusal ? refusal->ToString() : "shows it"));
    if (refusal) return PostDisplayFailed(format, *refusal, ad.info);
    // Posted before `Present` opens the card, so these two events are queued ahead of the click,
    // reward and hidden events the card can cause.
    worker_.Post([this, format, info = ad.info] {
        Broadcast(format, "displayed", info.adUnitIdentifier, [&](const FullScreenCallbacks& callbacks) {
            if (callbacks.onDisplayed) callbacks.onDisplayed(info.adUnitIdentifier, info);
        });
        Broadcast(format, fmt::format("revenue paid {:.6f} USD", info.revenue), info.adUnitIdentifier,
                  [&](const FullScreenCallbacks& callbacks) {
            if (callbacks.onRevenuePaid) callbacks.onRevenuePaid(info.adUnitIdentifier, info);
        });
    });
    Present(format, ad, profile_.UnitProfile(adUnitId));
}

// Leaves `shown_` alone: a refused show never set it, and when the reason is another ad on screen
// it belongs to that ad.
void DevMediationSdk::PostDisplayFailed(FullScreenFormat format, ErrorInfo error, AdInfo info) {
    worker_.Post([this, format, error = std::move(error), info = std::move(info)] {
        Broadcast(format, "display failed " + error.ToString(), info.adUnitIdentifier,
                  [&](const FullScreenCallbacks& callbacks) {
            if (callbacks.onDisplayFailed) callbacks.onDisplayFailed(info.adUnitIdentifier, error, info);
        });
    });
}

// Runs the ad until it is closed, on a card when there is a world and the card opens, otherwise on
// a timer of `viewSeconds`. Both ways end in `PostHidden`, without which `shown_` would block
// every later show.
void DevMediationSdk::Present(FullScreenFormat format, const LoadedAd& ad, const AdUnitProfile& unit) {
    // A copy for the handlers, which run after the caller's `ad` is gone.
    const ShownAd shown{format, ad.info};
    if (world_) {
        TestAdCard::Creative creative{std::string(DisplayName(format)), ad.info.networkName, ad.ecpm, unit.currency,
                                      unit.viewSeconds, format == FullScreenFormat::Rewarded};
        TestAdCard::Handlers handlers{
            .onClicked =
                [this, shown] {
                    worker_.Post([this, shown] {
                        Broadcast(shown.format, "clicked", shown.info.adUnitIdentifier,
                                  [&](const FullScreenCallbacks& callbacks) {
                            if (callbacks.onClicked) callbacks.onClicked(shown.info.adUnitIdentifier, shown.info);
                        });
                    });
                },
            .onCompleted = [this, shown] { PostReward(shown); },
            .onClosed = [this, shown](bool) { PostHidden(shown); },
        };
        card_ = TestAdCard::Open(*world_, clock_, closing_, std::move(creative), std::move(handlers));
        // A card that could not be opened has no handlers to report its end, so the timer below
        // takes over.
        if (card_) return;
    }
    // Nobody to watch it: it runs its time on the SDK's clock and closes itself.
    worker_.PostAfter(unit.viewSeconds, [this, shown] {
        // The reward goes first, so a subscriber has it before the hidden event. An ad nobody
        // watches always counts as completed.
        PostReward(shown);
        PostHidden(shown);
    });
}

// Completion is reported for every format; only a rewarded ad turns it into a reward. The label
// and amount are the profile's, the same for all units.
void DevMediationSdk::PostReward(const ShownAd& shown) {
    if (shown.format != FullScreenFormat::Rewarded) return;
    worker_.Post([this, shown] {
        const Reward reward{profile_.rewardLabel, profile_.rewardAmount};
        Broadcast(shown.format, reward.ToString(), shown.info.adUnitIdentifier, [&](const FullScreenCallbacks& callbacks) {
            if (callbacks.onRewardReceived) callbacks.onRewardReceived(shown.info.adUnitIdentifier, reward, shown.info);
        });
    });
}

// Ends a show. The event carries the info copied when the ad was presented, so clearing `shown_`
// loses nothing.
void DevMediationSdk::PostHidden(const ShownAd& shown) {
    worker_.Post([this, shown] {
        {
            // Cleared first, so a subscriber may show the next ad from its hidden handler.
            std::lock_guard lock(mutex_);
            shown_.reset();
        }
        Broadcast(shown.format, "hidden", shown.info.adUnitIdentifier, [&](const FullScreenCallbacks& callbacks) {
            if (callbacks.onHidden) callbacks.onHidden(shown.info.adUnitIdentifier, shown.info);
        });
    });
}

// Runs `change` on the view under `mutex_` and tells whether there was one. `change` must not
// broadcast or call anything that takes the lock, so callers copy out what they need and act
// afterwards.
template <class Change>
bool DevMediationSdk::WithView(const ViewKey& key, Change&& change) {
    std::lock_guard lock(mutex_);
    auto found = views_.find(key);
    if (found == views_.end()) return false;
    change(found->second);
    return true;
}

// Calls one chosen callback, given as a member pointer, on every subscriber that set it. A failed
// load cannot use it because its callback takes an error instead of an `AdInfo`, so it goes to
// `Broadcast` directly.
void DevMediationSdk::Raise(AdViewFormat format, std::string_view event, AdHandler AdViewCallbacks::*callback,
                            const std::string& adUnitId, const AdInfo& info) {
    Broadcast(format, event, adUnitId, [&](const AdViewCallbacks& callbacks) {
        if (callbacks.*callback) (callbacks.*callback)(adUnitId, info);
    });
}

void DevMediationSdk::CreateAdView(const ViewKey& key, std::optional<AdViewPosition> position, engine::Vec2 point) {
    {
        std::lock_guard lock(mutex_);
        // Creating it again starts it afresh, as the SDK replaces the view.
        AdView& view = views_[key];
        // Both counters outlive the reset so that work started for the replaced view does not
        // match the new one. If they began again at zero, an old answer could carry the same
        // number as the new view's first load. `LoadAdView` raises the load counter itself; the
        // refresh counter is raised here to cancel a waiting timer at once.
        const std::uint64_t loadToken = view.loadToken, refreshToken = view.refreshToken;
        view = AdView{};
        view.loadToken = loadToken;
        view.refreshToken = refreshToken + 1;
        view.position = position;
        view.point = point;
    }
    // Outside the block above, because `LoadAdView` takes the lock itself.
    LoadAdView(key);
}

// One turn of a view's loop: load, deliver the answer, then let `ScheduleRefresh` arrange the next
// load. A view starts loading as soon as it is created, shown or not. Does nothing when the view
// is gone.
void DevMediationSdk::LoadAdView(const ViewKey& key) {
    const AdUnitProfile& unit = profile_.UnitProfile(key.second);
    std::uint64_t token = 0;
    if (!WithView(key, [&](AdView& view) {
            view.loading = true;
            // Numbers this load. An answer changes the view only while its number is still the
            // latest.
            token = ++view.loadToken;
        }))
        return;
    const double latency = random_.Draw(unit.loadLatency);
    std::optional<LoadedAd> ad = Fill(key.first == AdViewFormat::Banner ? "BANNER" : "MREC", key.second, unit, latency);
    Log(fmt::format("{} {} loads a creative; {} in {:.2f} s", Name(key.first), key.second,
                    ad ? fmt::format("{} fills it at eCPM {:.2f} {}", ad->info.networkName, ad->ecpm, unit.currency)
                       : fmt::format("fails with {}", unit.noFillErrorCode),
                    latency));
    worker_.PostAfter(latency, [this, key, token, ad, code = unit.noFillErrorCode]() mutable {
        bool pays = false;
        const bool current = WithView(key, [&](AdView& view) {
            if (view.loadToken != token) return;
            view.loading = false;
            // Without a fill the view keeps its creative and its paid mark; only the loading flag
            // is cleared.
            if (!ad) return;
            // Taken at arrival, so a placement set while the load was on its way still applies.
            ad->info.placement = view.placement;
            view.creative = ad;
            ++view.creatives;
            // A creative arriving on screen is paid now. One arriving while the view is hidden is
            // marked unpaid, and `Show` reports its revenue later, so each creative earns at most
            // once.
            view.paid = pays = view.shown;
        });
        if (!current) return;  // destroyed meanwhile
        if (ad) {
            Raise(key.first, "loaded", &AdViewCallbacks::onLoaded, key.second, ad->info);
            if (pays) Raise(key.first, "revenue paid", &AdViewCallbacks::onRevenuePaid, key.second, ad->info);
        } else {
            const ErrorInfo error = Error(code);
            Broadcast(key.first, "load failed " + error.ToString(), key.second, [&](const AdViewCallbacks& callbacks) {
                if (callbacks.onLoadFailed) callbacks.onLoadFailed(key.second, error);
            });
        }
        // A failed refresh keeps the old creative and tries again at the next interval.
        ScheduleRefresh(key);
    });
}

// Starts the wait for the next load of a view on screen. Raising the token cancels any earlier
// timer, so only one can take effect: if timer 4 is waiting and this hands out 5, timer 4 finds 5
// in the view and does nothing. A hidden or missing view gets no timer.
void DevMediationSdk::ScheduleRefresh(const ViewKey& key) {
    std::uint64_t token = 0;
    bool shown = false;
    WithView(key, [&](AdView& view) {
        shown = view.shown;
        token = ++view.refreshToken;
    });
    if (!shown) return;
    worker_.PostAfter(profile_.UnitProfile(key.second).refreshSeconds, [this, key, token] {
        bool due = false;
        // Checked when the time is up, as the view may have been hidden, recreated or destroyed by
        // then. A load already on its way makes this one unnecessary, since its answer schedules
        // the next refresh.
        WithView(key, [&](AdView& view) { due = view.refreshToken == token && view.shown && !view.loading; });
        if (due) LoadAdView(key);
    });
}

void DevMediationSdk::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    Log(fmt::format("asked to create banner {} at position {}", adUnitId, static_cast<int>(position)));
    CreateAdView({AdViewFormat::Banner, adUnitId}, position, {});
}

void DevMediationSdk::CreateBanner(const std::string& adUnitId, float x, float y) {
    Log(fmt::format("asked to create banner {} at ({}, {}) points", adUnitId, x, y));
    // No position means that the point decides where the banner goes.
    CreateAdView({AdViewFormat::Banner, adUnitId}, std::nullopt, {x, y});
}

void DevMediationSdk::CreateMrec(const std::string& adUnitId, AdViewPosition position) {
    Log(fmt::format("asked to create MREC {} at position {}", adUnitId, static_cast<int>(position)));
    CreateAdView({AdViewFormat::Mrec, adUnitId}, position, {});
}

// This and the setters below keep their values in the view itself. Called before the view is
// created they are logged and lost, and creating the view again resets them.
void DevMediationSdk::SetWidth(AdViewFormat format, const std::string& adUnitId, float widthPoints) {
    Log(fmt::format("set {} {} width {} points", Name(format), adUnitId, widthPoints));
    WithView({format, adUnitId}, [&](AdView& view) { view.widthPoints = widthPoints; });
}

void DevMediationSdk::SetExtraParameter(AdViewFormat format, const std::string& adUnitId, std::string key,
                                        std::string value) {
    Log(fmt::format("set {} {} extra parameter {} = {}", Name(format), adUnitId, key, value));
    // The only parameter with an effect; others are just logged. Any value but exactly "false"
    // turns it on, an empty one included. It does not change an MREC, whose size is fixed.
    if (key == "adaptive_banner") WithView({format, adUnitId}, [&](AdView& view) { view.adaptive = value != "false"; });
}

void DevMediationSdk::SetBackgroundColor(AdViewFormat format, const std::string& adUnitId, engine::Color color) {
    Log(fmt::format("set {} {} background colour ({}, {}, {}, {})", Name(format), adUnitId, color.r, color.g, color.b,
                    color.a));
    WithView({format, adUnitId}, [&](AdView& view) { view.background = color; });
}

void DevMediationSdk::SetCustomData(AdViewFormat format, const std::string& adUnitId, std::string customData) {
    Log(fmt::format("set {} {} custom data {}", Name(format), adUnitId, customData));
}

// Applies from the next creative on; the one already loaded keeps the placement it arrived with.
void DevMediationSdk::SetPlacement(AdViewFormat format, const std::string& adUnitId,
                                   std::optional<std::string> placement) {
    Log(fmt::format("set {} {} placement {}", Name(format), adUnitId, placement.value_or("none")));
    WithView({format, adUnitId}, [&](AdView& view) { view.placement = placement.value_or(""); });
}

// Puts the view on screen, pays for a creative that is waiting unpaid and starts the refresh
// timer. Shown before its first creative has arrived, the view pays nothing yet; `LoadAdView` does
// so when the creative comes.
void DevMediationSdk::Show(AdViewFormat format, const std::string& adUnitId) {
    std::optional<AdInfo> pay;
    bool wasShown = false;
    const bool exists = WithView({format, adUnitId}, [&](AdView& view) {
        wasShown = view.shown;
        view.shown = true;
        // Hiding and showing the same creative again does not pay a second time.
        if (view.creative && !view.paid) {
            view.paid = true;
            pay = view.creative->info;
        }
    });
    Log(fmt::format("asked to show {} {}{}", Name(format), adUnitId,
                    !exists ? "; there is no such view" : wasShown ? "; it is on screen already" : ""));
    // A repeated show stops here, as restarting the timer each time would keep pushing the refresh
    // back.
    if (!exists || wasShown) return;
    // Its creative's impression counts once it is on screen.
    if (pay) worker_.Post([this, format, adUnitId, info = *pay] { Raise(format, "revenue paid", &AdViewCallbacks::onRevenuePaid, adUnitId, info); });
    ScheduleRefresh({format, adUnitId});
}

// The creative stays, so the next `Show` has something to display at once. A load on its way still
// lands, unpaid until then.
void DevMediationSdk::Hide(AdViewFormat format, const std::string& adUnitId) {
    Log(fmt::format("asked to hide {} {}", Name(format), adUnitId));
    WithView({format, adUnitId}, [&](AdView& view) {
        view.shown = false;
        ++view.refreshToken;  // no refresh while hidden
    });
}

// Only the state goes here. The drawn view is removed by the next `DrawAdViews`, and a pending
// load or refresh that finds no view under the key ends without a callback.
void DevMediationSdk::Destroy(AdViewFormat format, const std::string& adUnitId) {
    Log(fmt::format("asked to destroy {} {}", Name(format), adUnitId));
    std::lock_guard lock(mutex_);
    views_.erase({format, adUnitId});
}

// Taps alternate: the first raises clicked and expanded, the next collapsed, and so on. The work
// is posted so that subscribers hear it from the worker like other events.
void DevMediationSdk::TapAdView(AdViewFormat format, const std::string& adUnitId) {
    worker_.Post([this, format, adUnitId] {
        std::optional<AdInfo> info;
        bool expanded = false;
        WithView({format, adUnitId}, [&](AdView& view) {
            if (!view.creative) return;
            view.expanded = !view.expanded;
            expanded = view.expanded;
            info = view.creative->info;
        });
        // Empty when the view is gone or has no creative yet; such a tap is ignored.
        if (!info) return;
        if (expanded) {
            Raise(format, "clicked", &AdViewCallbacks::onClicked, adUnitId, *info);
            Raise(format, "expanded", &AdViewCallbacks::onExpanded, adUnitId, *info);
        } else {
            Raise(format, "collapsed", &AdViewCallbacks::onCollapsed, adUnitId, *info);
        }
    });
}

// Size in points, before density is applied. A banner without a width of its own spans the screen:
// 1080 layout units at density 3 are 360 points, giving 360 by 50, while 800 points give a height
// of 90.
engine::Vec2 DevMediationSdk::SizePoints(AdViewFormat format, const AdView& view, engine::Vec2 screenPoints) const {
    if (format == AdViewFormat::Mrec) return {300, 250};
    const float width = view.widthPoints.value_or(screenPoints.x);
    const float height = view.adaptive ? AdaptiveBannerHeight(width) : (width >= 728 ? 90.0f : 50.0f);
    return {width, height};
}

// Null both when nothing has been drawn for the view and when its template failed to open. The
// drawn view stays owned by `drawnViews_` and goes when its view is destroyed or the world
// changes.
TestAdView* DevMediationSdk::drawnView(AdViewFormat format, const std::string& adUnitId) const {
    auto found = drawnViews_.find({format, adUnitId});
    return found != drawnViews_.end() ? found->second.get() : nullptr;
}

// Brings the drawn views in line with `views_` once per frame. It copies what is to be seen under
// the lock, then opens and updates the drawn views without it, so loads and callbacks are not held
// up by drawing.
void DevMediationSdk::DrawAdViews() {
    const float density = profile_.screenDensity;
    // Views are drawn in the game's layout units, which stand for the device's pixels.
    const engine::Vec2 screenPoints = engine::Canvas::LayoutSize(*world_) * (1 / density);
    std::vector<std::pair<ViewKey, TestAdView::Look>> looks;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, view] : views_) {
            TestAdView::Look look;
            // A view asked to show stays invisible until its first creative has arrived.
            look.visible = view.shown && view.creative.has_value();
            look.position = view.position;
            look.point = view.point;
            look.sizePoints = SizePoints(key.first, view, screenPoints);
            look.density = density;
            look.background = view.background;
            look.creative = view.creatives;
            look.expanded = view.expanded;
            if (view.creative)
                look.label = fmt::format("Test Ad - {} - eCPM {:.2f} {} - creative {}", view.creative->info.networkName,
                                         view.creative->ecpm, profile_.UnitProfile(key.second).currency, view.creatives);
            looks.emplace_back(key, std::move(look));
        }
    }
    // Whatever has no entry in this frame's list was destroyed. Hidden views are in the list, so
    // they keep their drawn view and are merely invisible.
    std::erase_if(drawnViews_, [&](const auto& entry) {
        return std::ranges::find(looks, entry.first, &std::pair<ViewKey, TestAdView::Look>::first) == looks.end();
    });
    for (const auto& [key, look] : looks) {
        // Made once per view; a view whose template failed stays undrawn rather than retried each frame.
        auto [drawn, fresh] = drawnViews_.try_emplace(key);
        if (fresh) {
            // The tap handler outlives this loop, and `key` refers into the local `looks`, so it
            // needs a copy.
            const ViewKey tapped = key;
            drawn->second = TestAdView::Open(*world_, [this, tapped] { TapAdView(tapped.first, tapped.second); });
        }
        if (drawn->second) drawn->second->Show(look);
    }
}

// The limit is inclusive: 728 points already get the height of 90.
float DevMediationSdk::AdaptiveBannerHeight(float widthPoints) const {
    // Leaderboard height on tablet widths, the phone banner's otherwise.
    return widthPoints >= 728 ? 90.0f : 50.0f;
}

}  // namespace outside
