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

class ScriptedMediationSdk final : public MediationSdk {
public:
    SdkConfiguration configuration{.isSuccessfullyInitialized = true,
                                   .consentDialogState = ConsentDialogState::DoesNotApply,
                                   .countryCode = "DE"};
    /// Answer InitializeSdk at once (on the SDK's thread); otherwise the test calls Start().
    bool startAtInitialize = true;
    std::vector<std::string> calls;  // every start-up, load and show call, in order
    std::vector<std::string> customData;  // of each show
    std::map<std::string, bool> switches;  // the last value of each start-up switch
    std::string sdkKey, userId;
    std::thread::id lastCallbackThread;

    SubscriptionId SubscribeSdkInitialized(std::function<void(const SdkConfiguration&)> handler) override {
        std::lock_guard lock(mutex_);
        initialized_.emplace(++nextId_, std::move(handler));
        return nextId_;
    }
    SubscriptionId Subscribe(FullScreenFormat format, FullScreenCallbacks callbacks) override {
        std::lock_guard lock(mutex_);
        fullScreen_.emplace(++nextId_, std::make_pair(format, std::move(callbacks)));
        return nextId_;
    }
    SubscriptionId Subscribe(AdViewFormat, AdViewCallbacks) override { return ++nextId_; }
    void Unsubscribe(SubscriptionId id) override {
        std::lock_guard lock(mutex_);
        initialized_.erase(id);
        fullScreen_.erase(id);
    }
    std::size_t Subscriptions() const {
        std::lock_guard lock(mutex_);
        return fullScreen_.size();
    }

    void SetVerboseLogging(bool on) override { switches["verbose"] = on; }
    void SetSdkKey(std::string key) override { sdkKey = std::move(key); }
    void SetUserId(std::string id) override { userId = std::move(id); }
    void InitializeSdk() override {
        calls.push_back("initialize");
        if (startAtInitialize) Start();
    }
    bool IsInitialized() const override { return started_; }
    SdkConfiguration GetSdkConfiguration() const override { return started_ ? configuration : SdkConfiguration{}; }
    void SetIsAgeRestrictedUser(bool on) override { switches["ageRestricted"] = on; }
    void SetMuted(bool on) override { switches["muted"] = on; }
    void SetCreativeDebuggerEnabled(bool on) override { switches["creativeDebugger"] = on; }
    void SetHasUserConsent(bool on) override { switches["hasUserConsent"] = on; }
    void ShowMediationDebugger() override { calls.push_back("mediation debugger"); }

    void Load(FullScreenFormat format, const std::string& unit) override {
        calls.push_back(fmt::format("load {} {}", Name(format), unit));
    }
    bool IsReady(FullScreenFormat, const std::string& unit) const override {
        std::lock_guard lock(mutex_);
        auto it = ready_.find(unit);
        return it != ready_.end() && it->second;
    }
    void Show(FullScreenFormat format, const std::string& unit, std::optional<std::string> placement,
              std::string data) override {
        calls.push_back(fmt::format("show {} {} {}", Name(format), unit, placement.value_or("-")));
        customData.push_back(std::move(data));
    }

    void CreateBanner(const std::string&, AdViewPosition) override {}
    void CreateBanner(const std::string&, float, float) override {}
    void CreateMrec(const std::string&, AdViewPosition) override {}
    void SetWidth(AdViewFormat, const std::string&, float) override {}
    void SetExtraParameter(AdViewFormat, const std::string&, std::string, std::string) override {}
    void SetBackgroundColor(AdViewFormat, const std::string&, engine::Color) override {}
    void SetCustomData(AdViewFormat, const std::string&, std::string) override {}
    void SetPlacement(AdViewFormat, const std::string&, std::optional<std::string>) override {}
    void Show(AdViewFormat, const std::string&) override {}
    void Hide(AdViewFormat, const std::string&) override {}
    void Destroy(AdViewFormat, const std::string&) override {}
    float ScreenDensity() const override { return 1; }
    float AdaptiveBannerHeight(float) const override { return 50; }

    /// Raises the SDK-initialized event on the SDK's thread.
    void Start() {
        started_ = true;
        OnSdkThread([this] {
            for (auto& [id, handler] : Copy(initialized_)) handler(configuration);
        });
    }

    // Callbacks, each raised on the SDK's thread to every subscriber of the format.
    void Loaded(FullScreenFormat format, const std::string& unit, double revenue = 0.01) {
        SetReady(unit, true);
        AdInfo info{.adUnitIdentifier = unit, .adFormat = Name(format), .networkName = "TestNetwork",
                    .networkPlacement = "np-" + unit, .placement = "level", .creativeIdentifier = "creative-1",
                    .revenue = revenue, .latencyMillis = 120};
        Raise(format, [&](const FullScreenCallbacks& c) { if (c.onLoaded) c.onLoaded(unit, info); });
    }
    void LoadFailed(FullScreenFormat format, const std::string& unit, ErrorCode code = ErrorCode::NoFill) {
        Raise(format, [&](const FullScreenCallbacks& c) {
            if (c.onLoadFailed) c.onLoadFailed(unit, ErrorInfo{code, "no fill", ""});
        });
    }
    void Displayed(FullScreenFormat format, const std::string& unit) {
        SetReady(unit, false);
        Raise(format, [&](const FullScreenCallbacks& c) { if (c.onDisplayed) c.onDisplayed(unit, Info(unit)); });
    }
    void DisplayFailed(FullScreenFormat format, const std::string& unit) {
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
        AdInfo info = Info(unit);
        info.revenue = revenue;
        Raise(format, [&](const FullScreenCallbacks& c) { if (c.onRevenuePaid) c.onRevenuePaid(unit, info); });
    }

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
    template <class Map>
    Map Copy(const Map& map) const {
        std::lock_guard lock(mutex_);
        return map;
    }
    void SetReady(const std::string& unit, bool ready) {
        std::lock_guard lock(mutex_);
        ready_[unit] = ready;
    }
    void Raise(FullScreenFormat format, const std::function<void(const FullScreenCallbacks&)>& call) {
        OnSdkThread([&] {
            for (auto& [id, subscription] : Copy(fullScreen_))
                if (subscription.first == format) call(subscription.second);
        });
    }
    void OnSdkThread(const std::function<void()>& work) {
        std::thread([&] {
            lastCallbackThread = std::this_thread::get_id();
            work();
        }).join();
    }

    mutable std::mutex mutex_;
    SubscriptionId nextId_ = 0;
    std::map<SubscriptionId, std::function<void(const SdkConfiguration&)>> initialized_;
    std::map<SubscriptionId, std::pair<FullScreenFormat, FullScreenCallbacks>> fullScreen_;
    std::map<std::string, bool> ready_;
    bool started_ = false;
};

}  // namespace adstest
