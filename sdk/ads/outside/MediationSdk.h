#pragma once
// The mediation SDK, as the advertising module uses it. Every callback may run on any
// thread (the substitute's worker); subscribers filter by ad unit id and post the work to
// the main-thread dispatcher. Every subscriber of a format hears the callbacks of all units
// of that format.
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "sdk/ads/outside/AdInfo.h"
#include "sdk/ads/outside/AdViewPosition.h"
#include "sdk/ads/outside/ErrorInfo.h"
#include "sdk/ads/outside/SdkConfiguration.h"
#include "sdk/core/outside/SubscriptionId.h"

namespace BrenmoorGames::TovaloModule {

enum class FullScreenFormat { Interstitial, Rewarded, AppOpen };
enum class AdViewFormat { Banner, Mrec };

class MediationSdk {
public:
    using AdHandler = std::function<void(const std::string& adUnitId, const AdInfo& adInfo)>;
    using ErrorHandler = std::function<void(const std::string& adUnitId, const ErrorInfo& errorInfo)>;

    /// The callbacks of one full-screen format; any may be left empty. Per show: displayed and
    /// later hidden, or display failed alone. Reward received is raised for rewarded videos only.
    struct FullScreenCallbacks {
        AdHandler onLoaded;
        ErrorHandler onLoadFailed;
        AdHandler onDisplayed;
        std::function<void(const std::string& adUnitId, const ErrorInfo& errorInfo, const AdInfo& adInfo)>
            onDisplayFailed;
        AdHandler onClicked;
        AdHandler onHidden;
        AdHandler onRevenuePaid;
        std::function<void(const std::string& adUnitId, const Reward& reward, const AdInfo& adInfo)> onRewardReceived;
    };

    /// The callbacks of banners or MRECs: they have no displayed or hidden.
    struct AdViewCallbacks {
        AdHandler onLoaded;
        ErrorHandler onLoadFailed;
        AdHandler onClicked;
        AdHandler onRevenuePaid;
        AdHandler onExpanded;
        AdHandler onCollapsed;
    };

    virtual ~MediationSdk() = default;

    // Subscriptions. Any thread. After an unsubscribe returns, no handler of that
    // subscription starts again; one already running finishes first, unless the caller is it.
    /// `onInitialized` runs once, when the SDK has started.
    virtual Toolkin::SubscriptionId SubscribeSdkInitialized(std::function<void(const SdkConfiguration&)> onInitialized) = 0;
    virtual Toolkin::SubscriptionId Subscribe(FullScreenFormat format, FullScreenCallbacks callbacks) = 0;
    virtual Toolkin::SubscriptionId Subscribe(AdViewFormat format, AdViewCallbacks callbacks) = 0;
    virtual void Unsubscribe(Toolkin::SubscriptionId id) = 0;

    // Start-up. Main thread.
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetSdkKey(std::string sdkKey) = 0;
    virtual void SetUserId(std::string userId) = 0;
    /// The SDK-initialized event follows.
    virtual void InitializeSdk() = 0;
    /// False until the SDK has started. Any thread.
    virtual bool IsInitialized() const = 0;
    /// Empty country code until the SDK has started. Any thread.
    virtual SdkConfiguration GetSdkConfiguration() const = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    /// Opens the SDK's own debug screen.
    virtual void ShowMediationDebugger() = 0;

    // Full screen: interstitial, rewarded video, app open. Main thread.
    /// A loaded or load-failed callback for that unit follows.
    virtual void Load(FullScreenFormat format, const std::string& adUnitId) = 0;
    /// True when a loaded ad of that unit can be shown. Any thread.
    virtual bool IsReady(FullScreenFormat format, const std::string& adUnitId) const = 0;
    /// `customData` is a JSON text handed to the networks with the impression.
    virtual void Show(FullScreenFormat format, const std::string& adUnitId, std::optional<std::string> placement,
                      std::string customData) = 0;

    // Banner and MREC. Main thread. Creating starts loading at once; a banner refreshes itself.
    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    /// `x`, `y` in density-independent points from the top left.
    virtual void CreateBanner(const std::string& adUnitId, float x, float y) = 0;
    virtual void CreateMrec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetWidth(AdViewFormat format, const std::string& adUnitId, float widthPoints) = 0;
    virtual void SetExtraParameter(AdViewFormat format, const std::string& adUnitId, std::string key,
                                   std::string value) = 0;
    virtual void SetBackgroundColor(AdViewFormat format, const std::string& adUnitId, engine::Color color) = 0;
    virtual void SetCustomData(AdViewFormat format, const std::string& adUnitId, std::string customData) = 0;
    virtual void SetPlacement(AdViewFormat format, const std::string& adUnitId, std::optional<std::string> placement) = 0;
    virtual void Show(AdViewFormat format, const std::string& adUnitId) = 0;
    virtual void Hide(AdViewFormat format, const std::string& adUnitId) = 0;
    virtual void Destroy(AdViewFormat format, const std::string& adUnitId) = 0;
    /// Points per pixel. Any thread.
    virtual float ScreenDensity() const = 0;
    /// The height in points of an adaptive banner `widthPoints` wide. Any thread.
    virtual float AdaptiveBannerHeight(float widthPoints) const = 0;
};

}  // namespace BrenmoorGames::TovaloModule
