/*
 * Stands in for the ad network in two halves: calls from the ad layer are written down as text or
 * values, and answers come only when the test asks for them. A load therefore stays open until the
 * test calls Loaded or LoadFailed with the same format and unit; initialization alone can answer
 * by itself. Subscribers live in maps keyed by id, and each answer copies the relevant map, picks
 * the matching format and runs the handlers on a short-lived thread that is joined before the
 * answer returns. Full-screen readiness is kept per unit and changes with the answers, not with
 * the requests.
 */
#pragma once
// The mediation SDK for the ad tests: records what the ad layer asks, and raises callbacks
// the way the SDK does — on a thread of its own, to every subscriber of the format.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "sdk/ads/outside/MediationSdk.h"

namespace adstest {

using namespace BrenmoorGames::TovaloModule;
using BrenmoorGames::Toolkin::SubscriptionId;

// The mutex covers the subscription maps, the id counter and the readiness map. The recorded calls
// and values are outside it; a test can read what a handler recorded once the raising method
// returns, because the join orders the two threads.
class ScriptedMediationSdk final : public MediationSdk {
public:
    // Reported by GetSdkConfiguration only after Start, and handed to the initialized handlers by
    // reference, so a test that wants other values sets them before the start.
    SdkConfiguration configuration{.isSuccessfullyInitialized = true,
                                   .consentDialogState = ConsentDialogState::DoesNotApply,
                                   .countryCode = "DE"};
    /// Answer InitializeSdk at once (on the SDK's thread); otherwise the test calls Start().
    bool startAtInitialize = true;
    // Tests match these strings by prefix, so the wording and the order of the words are part of
    // what they depend on.
    std::vector<std::string> calls;  // every start-up, load and show call, in order
    std::vector<std::string> customData;  // of each show
    // A switch that was never set has no entry, which keeps "not called" apart from "set to
    // false".
    std::map<std::string, bool> switches;  // the last value of each start-up switch
    std::string sdkKey, userId;
    std::thread::id lastCallbackThread;

    // A handler added after Start is not called for that earlier start; it hears only a later one.
    SubscriptionId SubscribeSdkInitialized(std::function<void(const SdkConfiguration&)> handler) override {
        std::lock_guard lock(mutex_);
        // One counter serves all three maps, so an id is unique across the kinds of subscription.
        // It is incremented before use: the first id is 1 and 0 is never handed out.
        initialized_.emplace(++nextId_, std::move(handler));
        return nextId_;
    }
    SubscriptionId Subscribe(FullScreenFormat format, FullScreenCallbacks callbacks) override {
        std::lock_guard lock(mutex_);
        fullScreen_.emplace(++nextId_, std::make_pair(format, std::move(callbacks)));
        return nextId_;
    }
    SubscriptionId Subscribe(AdViewFormat format, AdViewCallbacks callbacks) override {
        std::lock_guard lock(mutex_);
        adViews_.emplace(++nextId_, std::make_pair(format, std::move(callbacks)));
        return nextId_;
    }
    // The id does not tell its kind, so it is erased from all three maps; since ids are not shared
    // between them, at most one entry goes. An unknown id changes nothing.
    void Unsubscribe(SubscriptionId id) override {
        std::lock_guard lock(mutex_);
        initialized_.erase(id);
        fullScreen_.erase(id);
        adViews_.erase(id);
    }
    std::size_t AdViewSubscriptions() const {
        std::lock_guard lock(mutex_);
        return adViews_.size();
    }
    // Counts full-screen subscriptions only; ad views have their own count and initialized
    // handlers are in neither.
    std::size_t Subscriptions() const {
        std::lock_guard lock(mutex_);
        return fullScreen_.size();
    }

    void SetVerboseLogging(bool on) override { switches["verbose"] = on; }
    void SetSdkKey(std::string key) override { sdkKey = std::move(key); }
    void SetUserId(std::string id) override { userId = std::move(id); }
    // With startAtInitialize set, the initialized handlers have all finished by the time this
    // returns, though they ran on another thread. Otherwise IsInitialized stays false until the
    // test calls Start.
    void InitializeSdk() override {
        calls.push_back("initialize");
        if (startAtInitialize) Start();
    }
    bool IsInitialized() const override { return started_; }
    // Before the start the caller gets a default-constructed configuration, not the scripted one.
    SdkConfiguration GetSdkConfiguration() const override { return started_ ? configuration : SdkConfiguration{}; }
    void SetIsAgeRestrictedUser(bool on) override { switches["ageRestricted"] = on; }
    void SetMuted(bool on) override { switches["muted"] = on; }
    void SetCreativeDebuggerEnabled(bool on) override { switches["creativeDebugger"] = on; }
    void SetHasUserConsent(bool on) override { switches["hasUserConsent"] = on; }
    void ShowMediationDebugger() override { calls.push_back("mediation debugger"); }

    // Only records, for example "load INTER inter-main". Readiness is untouched, so an ad filled
    // earlier still counts as ready.
    void Load(FullScreenFormat format, const std::string& unit) override {
        calls.push_back(fmt::format("load {} {}", Name(format), unit));
    }
    // Looks up the unit alone and ignores the format. A unit that was never filled is not ready.
    bool IsReady(FullScreenFormat, const std::string& unit) const override {
        std::lock_guard lock(mutex_);
        auto it = ready_.find(unit);
        return it != ready_.end() && it->second;
    }
    void Show(FullScreenFormat format, const std::string& unit, std::optional<std::string> placement,
              std::string data) override {
        // An absent placement is written as "-", as in "show REWARDED rewarded-main -", while an
        // empty one leaves nothing after the last space, so the two can be told apart.
        calls.push_back(fmt::format("show {} {} {}", Name(format), unit, placement.value_or("-")));
        customData.push_back(std::move(data));
    }

    // Banner and MREC calls go to `calls` as "<verb> <BANNER|MREC> <unit> [values]".
    float screenDensity = 1;
    // Returned for whatever width is asked.
    float adaptiveBannerHeight = 50;
    void CreateBanner(const std::string& unit, AdViewPosition position) override {
        calls.push_back(fmt::format("create BANNER {} at {}", unit, static_cast<int>(position)));
    }
    void CreateBanner(const std::string& unit, float x, float y) override {
        calls.push_back(fmt::format("create BANNER {} at point {} {}", unit, x, y));
    }
    void CreateMrec(const std::string& unit, AdViewPosition position) override {
        calls.push_back(fmt::format("create MREC {} at {}", unit, static_cast<int>(position)));
    }
    void SetWidth(AdViewFormat format, const std::string& unit, float width) override {
        calls.push_back(fmt::format("width {} {} {}", Name(format), unit, width));
    }
    void SetExtraParameter(AdViewFormat format, const std::string& unit, std::string key, std::string value) override {
        calls.push_back(fmt::format("extra {} {} {}={}", Name(format), unit, key, value));
    }
    void SetBackgroundColor(AdViewFormat format, const std::string& unit, engine::Color color) override {
        calls.push_back(fmt::format("background {} {} {} {} {}", Name(format), unit, color.r, color.g, color.b));
    }
    void SetCustomData(AdViewFormat format, const std::string& unit, std::string data) override {
        // The data itself is left out of the call text and goes to customData, the same list the
        // full-screen shows append to.
        calls.push_back(fmt::format("custom data {} {}", Name(format), unit));
        customData.push_back(std::move(data));
    }
    void SetPlacement(AdViewFormat format, const std::string& unit, std::optional<std::string> placement) override {
        calls.push_back(fmt::format("placement {} {} {}", Name(format), unit, placement.value_or("-")));
    }
    void Show(AdViewFormat format, const std::string& unit) override {
        calls.push_back(fmt::format("show {} {}", Name(format), unit));
    }
    void Hide(AdViewFormat format, const std::string& unit) override {
        calls.push_back(fmt::format("hide {} {}", Name(format), unit));
    }
    void Destroy(AdViewFormat format, const std::string& unit) override {
        calls.push_back(fmt::format("destroy {} {}", Name(format), unit));
    }
    float ScreenDensity() const override { return screenDensity; }
    float AdaptiveBannerHeight(float) const override { return adaptiveBannerHeight; }

    // Banner and MREC callbacks, raised like the full-screen ones.
    void ViewLoaded(AdViewFormat format, const std::string& unit, double revenue = 0.001) {
        // For unit "banner-main" the network placement becomes "np-banner-main". Readiness is not
        // set here, as IsReady concerns full-screen formats.
        AdInfo info{.adUnitIdentifier = unit, .adFormat = Name(format), .networkName = "TestNetwork",
                    .networkPlacement = "np-" + unit, .placement = "level", .creativeIdentifier = "creative-1",
                    .revenue = revenue, .latencyMillis = 80};
        RaiseView(format, [&](const AdViewCallbacks& c) { if (c.onLoaded) c.onLoaded(unit, info); });
    }
    void ViewLoadFailed(AdViewFormat format, const std::string& unit, ErrorCode code = ErrorCode::NoFill) {
        RaiseView(format, [&](const AdViewCallbacks& c) {
            if (c.onLoadFailed) c.onLoadFailed(unit, ErrorInfo{code, "no fill", ""});
        });
    }
    void ViewRevenuePaid(AdViewFormat format, const std::string& unit, double revenue) {
        AdInfo info = Info(unit);
        info.revenue = revenue;
        RaiseView(format, [&](const AdViewCallbacks& c) { if (c.onRevenuePaid) c.onRevenuePaid(unit, info); });
    }
    void ViewClicked(AdViewFormat format, const std::string& unit) {
        // Each subscriber gets the click and then the expansion before the next subscriber is
        // called.
        RaiseView(format, [&](const AdViewCallbacks& c) {
            if (c.onClicked) c.onClicked(unit, Info(unit));
            if (c.onExpanded) c.onExpanded(unit, Info(unit));
        });
    }

    /// Raises the SDK-initialized event on the SDK's thread.
    void Start() {
        // Set before the handlers run, so a handler that asks IsInitialized or reads the
        // configuration already sees the started state.
        started_ = true;
        OnSdkThread([this] {
            for (auto& [id, handler] : Copy(initialized_)) handler(configuration);
        });
    }

    // Callbacks, each raised on the SDK's thread to every subscriber of the format.
    void Loaded(FullScreenFormat format, const std::string& unit, double revenue = 0.01) {
        // Readiness comes before the callback, so a handler that checks IsReady inside onLoaded
        // finds the ad there.
        SetReady(unit, true);
        AdInfo info{.adUnitIdentifier = unit, .adFormat = Name(format), .networkName = "TestNetwork",
                    .networkPlacement = "np-" + unit, .placement = "level", .creativeIdentifier = "creative-1",
                    .revenue = revenue, .latencyMillis = 120};
        Raise(format, [&](const FullScreenCallbacks& c) { if (c.onLoaded) c.onLoaded(unit, info); });
    }
    // Leaves readiness as it was: failing a unit that was filled before does not take that ad
    // away.
    void LoadFailed(FullScreenFormat format, const std::string& unit, ErrorCode code = ErrorCode::NoFill) {
        Raise(format, [&](const FullScreenCallbacks& c) {
            if (c.onLoadFailed) c.onLoadFailed(unit, ErrorInfo{code, "no fill", ""});
        });
    }
    void Displayed(FullScreenFormat format, const std::string& unit) {
        // The ad is spent before onDisplayed runs, so a handler asking IsReady there gets false
        // until the next Loaded.
        SetReady(unit, false);
        Raise(format, [&](const FullScreenCallbacks& c) { if (c.onDisplayed) c.onDisplayed(unit, Info(unit)); });
    }
    void DisplayFailed(FullScreenFormat format, const std::string& unit) {
        SetReady(unit, false);  // as the network does: a shown ad is spent, whether its show succeeds or not
        Raise(format, [&](const FullScreenCallbacks& c) {
            if (c.onDisplayFailed) c.onDisplayFailed(unit, ErrorInfo{ErrorCode::AdDisplayFailed, "failed", ""}, Info(unit));
        });
    }
    void Rewarded(const std::string& unit) {
        Raise(FullScreenFormat::Rewarded, [&](const FullScreenCallbacks& c) {
            if (c.onRewardReceived) c.onRewardReceived(unit, Reward{"coins", 5}, Info(unit));
        });
    }
    void Hidden(FullScreenFormat format, const std::string& unit) {
        Raise(format, [&](const FullScreenCallbacks& c) { if (c.onHidden) c.onHidden(unit, Info(unit)); });
    }
    void RevenuePaid(FullScreenFormat format, const std::string& unit, double revenue) {
        // Only the unit and the revenue are filled in; the network, placement and creative fields
        // that Loaded sets keep their defaults here.
        AdInfo info = Info(unit);
        info.revenue = revenue;
        Raise(format, [&](const FullScreenCallbacks& c) { if (c.onRevenuePaid) c.onRevenuePaid(unit, info); });
    }

    // These names appear both in the recorded calls and in the adFormat of a loaded ad.
    static std::string Name(AdViewFormat format) { return format == AdViewFormat::Banner ? "BANNER" : "MREC"; }
    static std::string Name(FullScreenFormat format) {
        switch (format) {
            case FullScreenFormat::Interstitial: return "INTER";
            case FullScreenFormat::Rewarded: return "REWARDED";
            case FullScreenFormat::AppOpen: return "APPOPEN";
        }
        return "";
    }

private:
    static AdInfo Info(const std::string& unit) {
        AdInfo info;
        info.adUnitIdentifier = unit;
        return info;
    }
    // The lock is held for the copy only. Handlers may then subscribe, unsubscribe or ask IsReady
    // without blocking on the non-recursive mutex, and the loop is not disturbed by changes to the
    // map. A handler removed during a raise is still called from the copy. Must not be called with
    // the mutex held.
    template <class Map>
    Map Copy(const Map& map) const {
        std::lock_guard lock(mutex_);
        return map;
    }
    void SetReady(const std::string& unit, bool ready) {
        std::lock_guard lock(mutex_);
        ready_[unit] = ready;
    }
    // Subscribers are called in the order of their ids, which is the order they subscribed. They
    // are chosen by format, not by unit, so a handler receives answers for other units too and has
    // to compare the unit itself.
    void Raise(FullScreenFormat format, const std::function<void(const FullScreenCallbacks&)>& call) {
        OnSdkThread([&] {
            for (auto& [id, subscription] : Copy(fullScreen_))
                if (subscription.first == format) call(subscription.second);
        });
    }
    void RaiseView(AdViewFormat format, const std::function<void(const AdViewCallbacks&)>& call) {
        OnSdkThread([&] {
            for (auto& [id, subscription] : Copy(adViews_))
                if (subscription.first == format) call(subscription.second);
        });
    }
    // Joining makes each raise synchronous and keeps the by-reference captures valid while the
    // thread runs. A handler that waits for the raising thread would never finish, and an
    // exception leaving a handler ends the process.
    void OnSdkThread(const std::function<void()>& work) {
        std::thread([&] {
            // Noted before the handlers run and overwritten by each raise, since every raise has a
            // new thread.
            lastCallbackThread = std::this_thread::get_id();
            work();
        }).join();
    }

    mutable std::mutex mutex_;
    SubscriptionId nextId_ = 0;
    std::map<SubscriptionId, std::function<void(const SdkConfiguration&)>> initialized_;
    std::map<SubscriptionId, std::pair<FullScreenFormat, FullScreenCallbacks>> fullScreen_;
    std::map<SubscriptionId, std::pair<AdViewFormat, AdViewCallbacks>> adViews_;
    std::map<std::string, bool> ready_;
    bool started_ = false;
};

}  // namespace adstest
