#include "outside/max/DevMediationSdk.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {

using BrenmoorGames::Toolkin::SubscriptionId;
using namespace BrenmoorGames::TovaloModule;

void Log(std::string_view text) { engine::PlatformLog::Write(engine::LogSeverity::Debug, DevMediationSdk::kTag, text); }

std::string_view Name(FullScreenFormat format) {
    switch (format) {
    case FullScreenFormat::Interstitial: return "interstitial";
    case FullScreenFormat::Rewarded: return "rewarded";
    case FullScreenFormat::AppOpen: return "app open";
    }
    return "full screen";
}

std::string_view Name(AdViewFormat format) { return format == AdViewFormat::Banner ? "banner" : "MREC"; }

ErrorInfo NoFill() { return {ErrorCode::NoFill, "No Fill", ""}; }

}  // namespace

DevMediationSdk::DevMediationSdk(const OutsideProfiles& profiles)
    : DevMediationSdk(profiles.Read<Profile>(kSdk), profiles.seed().EngineFor(kSdk), profiles.clock()) {}

DevMediationSdk::DevMediationSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock)
    : profile_(std::move(profile)), random_(std::move(random)), worker_(kTag, std::move(clock)) {}

HandlerList<MediationSdk::FullScreenCallbacks>& DevMediationSdk::ListOf(FullScreenFormat format) {
    return fullScreenHandlers_[static_cast<int>(format)];
}

HandlerList<MediationSdk::AdViewCallbacks>& DevMediationSdk::ListOf(AdViewFormat format) {
    return adViewHandlers_[static_cast<int>(format)];
}

SubscriptionId DevMediationSdk::SubscribeSdkInitialized(std::function<void(const SdkConfiguration&)> onInitialized) {
    return initializedHandlers_.Add(std::move(onInitialized));
}

SubscriptionId DevMediationSdk::Subscribe(FullScreenFormat format, FullScreenCallbacks callbacks) {
    return ListOf(format).Add(std::move(callbacks));
}

SubscriptionId DevMediationSdk::Subscribe(AdViewFormat format, AdViewCallbacks callbacks) {
    return ListOf(format).Add(std::move(callbacks));
}

void DevMediationSdk::Unsubscribe(SubscriptionId id) {
    if (initializedHandlers_.Remove(id)) return;
    for (auto& list : fullScreenHandlers_)
        if (list.Remove(id)) return;
    for (auto& list : adViewHandlers_)
        if (list.Remove(id)) return;
}

void DevMediationSdk::SetVerboseLogging(bool enabled) { Log(fmt::format("set verbose logging {}", enabled)); }
void DevMediationSdk::SetSdkKey(std::string sdkKey) { Log("set SDK key " + sdkKey); }
void DevMediationSdk::SetUserId(std::string userId) { Log("set user id " + userId); }

void DevMediationSdk::InitializeSdk() {
    {
        std::lock_guard lock(mutex_);
        // The SDK starts once; a second call changes nothing.
        if (initializing_) return Log("asked to initialize again; already started or starting");
        initializing_ = true;
    }
    const double latency = random_.Draw(profile_.latency);
    Log(fmt::format("asked to initialize; answers success {}, consent dialog {}, country {} in {:.2f} s",
                    profile_.initSuccess, ToString(profile_.consentDialogState), profile_.countryCode, latency));
    worker_.PostAfter(latency, [this] {
        {
            std::lock_guard lock(mutex_);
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

void DevMediationSdk::SetIsAgeRestrictedUser(bool restricted) { Log(fmt::format("set age-restricted user {}", restricted)); }
void DevMediationSdk::SetMuted(bool muted) { Log(fmt::format("set muted {}", muted)); }
void DevMediationSdk::SetCreativeDebuggerEnabled(bool enabled) {
    Log(fmt::format("set creative debugger enabled {}", enabled));
}
void DevMediationSdk::SetHasUserConsent(bool hasConsent) { Log(fmt::format("set has user consent {}", hasConsent)); }

void DevMediationSdk::ShowMediationDebugger() {
    {
        std::lock_guard lock(mutex_);
        ++debuggerShows_;
    }
    Log("asked to show the mediation debugger");
}

int DevMediationSdk::mediationDebuggerShows() const {
    std::lock_guard lock(mutex_);
    return debuggerShows_;
}

void DevMediationSdk::Load(FullScreenFormat format, const std::string& adUnitId) {
    const double latency = random_.Draw(profile_.loadLatency);
    Log(fmt::format("asked to load {} {}; no fill in {:.2f} s", Name(format), adUnitId, latency));
    worker_.PostAfter(latency, [this, format, adUnitId] {
        ListOf(format).ForEach([&](const FullScreenCallbacks& callbacks) {
            if (callbacks.onLoadFailed) callbacks.onLoadFailed(adUnitId, NoFill());
        });
    });
}

bool DevMediationSdk::IsReady(FullScreenFormat, const std::string&) const { return false; }

void DevMediationSdk::Show(FullScreenFormat format, const std::string& adUnitId, std::optional<std::string> placement,
                           std::string customData) {
    Log(fmt::format("asked to show {} {} (placement {}, custom data {}); nothing is loaded", Name(format), adUnitId,
                    placement.value_or("none"), customData));
    worker_.Post([this, format, adUnitId, placement] {
        const ErrorInfo error{ErrorCode::FullscreenAdNotReady, "Ad not ready", ""};
        AdInfo info;
        info.adUnitIdentifier = adUnitId;
        info.adFormat = Name(format);
        info.placement = placement.value_or("");
        ListOf(format).ForEach([&](const FullScreenCallbacks& callbacks) {
            if (callbacks.onDisplayFailed) callbacks.onDisplayFailed(adUnitId, error, info);
        });
    });
}

void DevMediationSdk::LoadAdView(AdViewFormat format, const std::string& adUnitId) {
    const double latency = random_.Draw(profile_.loadLatency);
    Log(fmt::format("{} {} loads; no fill in {:.2f} s", Name(format), adUnitId, latency));
    worker_.PostAfter(latency, [this, format, adUnitId] {
        ListOf(format).ForEach([&](const AdViewCallbacks& callbacks) {
            if (callbacks.onLoadFailed) callbacks.onLoadFailed(adUnitId, NoFill());
        });
    });
}

void DevMediationSdk::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    Log(fmt::format("asked to create banner {} at position {}", adUnitId, static_cast<int>(position)));
    LoadAdView(AdViewFormat::Banner, adUnitId);
}

void DevMediationSdk::CreateBanner(const std::string& adUnitId, float x, float y) {
    Log(fmt::format("asked to create banner {} at ({}, {}) points", adUnitId, x, y));
    LoadAdView(AdViewFormat::Banner, adUnitId);
}

void DevMediationSdk::CreateMrec(const std::string& adUnitId, AdViewPosition position) {
    Log(fmt::format("asked to create MREC {} at position {}", adUnitId, static_cast<int>(position)));
    LoadAdView(AdViewFormat::Mrec, adUnitId);
}

void DevMediationSdk::SetWidth(AdViewFormat format, const std::string& adUnitId, float widthPoints) {
    Log(fmt::format("set {} {} width {} points", Name(format), adUnitId, widthPoints));
}

void DevMediationSdk::SetExtraParameter(AdViewFormat format, const std::string& adUnitId, std::string key,
                                        std::string value) {
    Log(fmt::format("set {} {} extra parameter {} = {}", Name(format), adUnitId, key, value));
}

void DevMediationSdk::SetBackgroundColor(AdViewFormat format, const std::string& adUnitId, engine::Color color) {
    Log(fmt::format("set {} {} background colour ({}, {}, {}, {})", Name(format), adUnitId, color.r, color.g, color.b,
                    color.a));
}

void DevMediationSdk::SetCustomData(AdViewFormat format, const std::string& adUnitId, std::string customData) {
    Log(fmt::format("set {} {} custom data {}", Name(format), adUnitId, customData));
}

void DevMediationSdk::SetPlacement(AdViewFormat format, const std::string& adUnitId,
                                   std::optional<std::string> placement) {
    Log(fmt::format("set {} {} placement {}", Name(format), adUnitId, placement.value_or("none")));
}

void DevMediationSdk::Show(AdViewFormat format, const std::string& adUnitId) {
    Log(fmt::format("asked to show {} {}", Name(format), adUnitId));
}

void DevMediationSdk::Hide(AdViewFormat format, const std::string& adUnitId) {
    Log(fmt::format("asked to hide {} {}", Name(format), adUnitId));
}

void DevMediationSdk::Destroy(AdViewFormat format, const std::string& adUnitId) {
    Log(fmt::format("asked to destroy {} {}", Name(format), adUnitId));
}

float DevMediationSdk::AdaptiveBannerHeight(float widthPoints) const {
    // Leaderboard height on tablet widths, the phone banner's otherwise.
    return widthPoints >= 728 ? 90.0f : 50.0f;
}

}  // namespace outside
