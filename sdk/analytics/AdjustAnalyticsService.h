#pragma once
// The Tallio service for the Adjust attribution SDK: starts the SDK from its configuration,
// keeps its offline and pause state in step with the app, hands it push tokens and deep
// links, shares its device id, and tracks custom, eCPM and ad-revenue events. The SDK's
// callbacks come on its own thread; everything they do is posted to the main thread.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/AliveToken.h"
#include "sdk/analytics/AdjustAnalyticsServiceConfig.h"
#include "sdk/analytics/AttributionInfo.h"
#include "sdk/analytics/IAdjustAnalyticsService.h"
#include "sdk/analytics/INotificationModule.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/analytics/outside/AdjustSdk.h"
#include "sdk/analytics/outside/AdmostAttributionSdk.h"
#include "sdk/analytics/outside/FirebaseMessagingSdk.h"
#include "sdk/core/lifecycle/Service.h"
#include "sdk/core/runtime/NetworkReachability.h"
#include "sdk/core/vaultry/VaultryPreferences.h"

namespace BrenmoorGames::TallioModule {

class AdjustAnalyticsService final : public Toolkin::Service<AdjustAnalyticsService, Tallio, TallioConfig, TallioDebugger>,
                                     public IAdjustAnalyticsService {
    using Base = Toolkin::Service<AdjustAnalyticsService, Tallio, TallioConfig, TallioDebugger>;

public:
    static constexpr const char* kTag = "Tallio-Adjust";
    static constexpr const char* kStoreId = "AdjustAnalyticsService";
    static constexpr const char* kAdjustIdKey = "AdjustID";
    static constexpr const char* kDeeplinkEvent = "onDeeplink";

    /// The SDKs the service talks to; the app sets them before the hooks run. Not owned;
    /// any may be null (without Adjust the service fails its start).
    static void UseSdk(AdjustSdk* adjust, FirebaseMessagingSdk* messaging, AdmostAttributionSdk* admost) {
        sdk_ = adjust;
        messaging_ = messaging;
        admost_ = admost;
    }
    /// Links the local-notification module for uninstall tracking. Not owned.
    static void UseNotifications(INotificationModule* notifications) { notifications_ = notifications; }
    /// The asset "Config/AdjustAnalyticsServiceConfig", or its defaults when missing.
    static const AdjustAnalyticsServiceConfig& Configuration();
    /// The ad-revenue source Adjust knows an SDK by; empty when unmapped.
    static std::string AdRevenueSource(const std::string& sdkSource);

    Utilities::ILog& Logger() override;
    void RegisterToModule() override;

    void Initialize() override { Base::Initialize(); }
    bool Ready() const override { return Base::Ready(); }
    void WhenReady(ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }

    void SendCustom(const std::string& eventName, const AnalyticsParameters& parameters = {}) override;
    void SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) override;
    void SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                       const std::string& placement, const std::string& sdkSource, const std::string& currency) override;

    /// The stored device id, else the SDK's current one.
    std::string AdjustID();
    void SetAdjustID(const std::string& id);
    /// The latest attribution; NullAttribution until the SDK reports one.
    const IAttributionInfo& attributionInfo() const;
    /// The platform's deep-link notification: the URL goes to the SDK once it has started.
    void OnDeepLinkActivated(const std::string& url);

protected:
    void OnInject() override;
    void OnInitialize(SetResult setResult) override;

private:
    friend Base;
    AdjustAnalyticsService() = default;
    ~AdjustAnalyticsService() override;

    VaultryModule::Vaultry& Store();
    AdjustConfig BuildConfig();
    void SubscribeFirebaseToken();
    void OnFirebaseToken(const std::string& token);
    void OnAttributionChanged(const AdjustAttribution& attribution);
    void OnDeferredDeeplink(const std::string& url);
    void OnPauseState(bool init, bool paused);
    void OnNetworkReachabilityChanged(Toolkin::NetworkReachability reachability);
    /// The SDK's event lines at Debug, on the main thread.
    void LogEventResponse(engine::AliveToken::Watch alive, const char* headline, const AdjustEventResponse& response,
                          bool failure);

    void SendCustomNow(const std::string& eventName, const AnalyticsParameters& parameters);
    void SendECPMEventNow(const std::string& eventName, double ecpm, const std::string& currency);
    void SendAdRevenueNow(double revenue, const std::string& networkName, const std::string& adUnitId,
                          const std::string& placement, const std::string& sdkSource, const std::string& currency);

    std::unique_ptr<VaultryModule::VaultryPreferences> store_;
    std::unique_ptr<AttributionInfo> _attributionInfo;
    bool started_ = false;
    bool subscribed_ = false;  // to the pause state and connectivity
    Toolkin::SubscriptionId tokenSubscription_ = 0;
    int deepLinkSubscription_ = 0;  // to the platform's deep links
    std::atomic<bool> tokenReceived_ = false;  // set from the SDK's thread
    engine::AliveToken alive_;

    static inline AdjustSdk* sdk_ = nullptr;
    static inline FirebaseMessagingSdk* messaging_ = nullptr;
    static inline AdmostAttributionSdk* admost_ = nullptr;
    static inline INotificationModule* notifications_ = nullptr;
};

}  // namespace BrenmoorGames::TallioModule
