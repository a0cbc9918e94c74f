/*
 * Runs the Adjust SDK as an analytics service. OnInitialize checks the app token and the linked
 * SDK, starts the SDK with what BuildConfig returns, subscribes to push tokens, pause and
 * connectivity, and then reports the result. The public Send methods wait through WhenInitialized
 * and hand over to their "Now" counterparts, which check the input and call the SDK. What the SDK
 * reports back is copied and queued for the main thread, where the members are used without locks.
 * The SDK pointers are static and shared, so UseSdk has to come before initialization.
 */
#include "sdk/analytics/AdjustAnalyticsService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/platform/Application.h"
#include "sdk/analytics/NullAttribution.h"
#include "sdk/analytics/TallioUtility.h"
#include "sdk/core/bridges/BGAdmostBridge.h"
#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/BGUtility.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/runtime/PauseStateManager.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace BrenmoorGames::TallioModule {
namespace {
using Toolkin::InitializationResult;

/// The bridges' view of the device id.
class DeviceIdLink final : public Toolkin::IAdjustDeviceId {
public:
    // Both methods ask Instance() at each call, so the link keeps no pointer to the service.
    void WhenInitialized(std::function<void()> callback) override {
        AdjustAnalyticsService::Instance().WhenInitialized(std::move(callback));
    }
    std::string AdjustID() const override { return AdjustAnalyticsService::Instance().AdjustID(); }
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

AdjustParameters ToCallbackParameters(const AnalyticsParameters& parameters) {
    AdjustParameters out;
    out.reserve(parameters.size());
    for (const auto& [key, value] : parameters) out.emplace_back(key, ToText(value));
    return out;
}
}  // namespace

// A start can fail before anything is subscribed, so each subscription is undone only if its id or
// flag says that it was made.
AdjustAnalyticsService::~AdjustAnalyticsService() {
    if (deepLinkSubscription_) engine::Application::Get().UnsubscribeDeepLinkActivated(deepLinkSubscription_);
    if (tokenSubscription_ && messaging_) messaging_->UnsubscribeTokenReceived(tokenSubscription_);
    if (subscribed_) {
        Toolkin::PauseStateManager::Paused.Unsubscribe(this, &AdjustAnalyticsService::OnPauseState);
        Toolkin::InternetConnectionManager::NetworkReachabilityChanged.Unsubscribe(
            this, &AdjustAnalyticsService::OnNetworkReachabilityChanged);
    }
}

Utilities::ILog& AdjustAnalyticsService::Logger() { return Utilities::LogManager::GetLogger(kTag); }

// The asset is looked up at each call; the static defaults keep the returned reference valid when
// there is none.
const AdjustAnalyticsServiceConfig& AdjustAnalyticsService::Configuration() {
    static const AdjustAnalyticsServiceConfig defaults;
    const auto* loaded = Toolkin::BGUtility::LoadConfig<AdjustAnalyticsServiceConfig>();
    return loaded ? *loaded : defaults;
}

void AdjustAnalyticsService::OnInject() {
    // Only a loaded asset is registered, so this asks LoadConfig directly and not Configuration(),
    // which would hand out the defaults.
    if (auto* config = Toolkin::BGUtility::LoadConfig<AdjustAnalyticsServiceConfig>())
        NimbraModule::Nimbra::RegisterConfig(config);
    // Static, so that the address given to the bridges stays valid after this method returns.
    static DeviceIdLink deviceIdLink;
    Toolkin::BridgeLinks::UseAdjust(&deviceIdLink);
}

void AdjustAnalyticsService::RegisterToModule() { Tallio::RegisterService(*this); }

// Opened on first use, so the device id can be asked for before OnInitialize has run.
VaultryModule::Vaultry& AdjustAnalyticsService::Store() {
    if (!store_) store_ = VaultryModule::Vaultry::FromPreferences(kStoreId, {}, true);
    return *store_;
}

// A stored id wins over the SDK's, even if the two differ; the SDK's id is just the default for a
// missing key, and without an SDK that default is empty. The default is evaluated first, so
// GetAdid is called even when an id is stored.
std::string AdjustAnalyticsService::AdjustID() {
    return Store().Get<std::string>(kAdjustIdKey, sdk_ ? sdk_->GetAdid() : std::string());
}

void AdjustAnalyticsService::SetAdjustID(const std::string& id) { Store().Set(kAdjustIdKey, id); }

// The reference is good only until the next attribution, because OnAttributionChanged replaces the
// object behind it. Copy what has to last longer.
const IAttributionInfo& AdjustAnalyticsService::attributionInfo() const {
    if (_attributionInfo) return *_attributionInfo;
    return NullAttribution::Instance();
}


AdjustConfig AdjustAnalyticsService::BuildConfig() {
    const auto& c = Configuration();
    AdjustConfig config;
    config.appToken = c.androidAppToken;
    config.environment = c.Environment;
    config.logLevel = c.AdjustLogLevel;
    config.sendInBackground = c.sendInBackground;
    config.eventBuffering = c.eventBuffering;
    config.launchDeferredDeeplink = c.launchDeferredDeeplink;
    config.defaultTracker = c.defaultTracker;
    // The SDK takes the strategy as lower-case text, so the enum goes through ToString and Lower.
    config.urlStrategy = Lower(std::string(ToString(c.urlStrategy)));
    config.appSecret = {c.secretId, c.info1, c.info2, c.info3, c.info4};
    config.delayStartSeconds = c.startDelay;
    config.needsCost = c.needsCost;
    config.preinstallTracking = c.preinstallTracking;
    config.preinstallFilePath = c.preinstallFilePath;
    config.allowiAdInfoReading = c.iadInfoReading;
    config.allowAdServicesInfoReading = c.adServicesInfoReading;
    config.allowIdfaReading = c.idfaInfoReading;
    config.coppaCompliant = c.coppaCompliant;
    config.playStoreKidsApp = c.playStoreKidsApp;
    config.linkMe = c.linkMe;
    // The sense is reversed: the asset says whether to handle SKAdNetwork, the SDK whether to
    // leave it alone. True in the asset gives false here.
    config.deactivateSkAdNetworkHandling = !c.skAdNetworkHandling;
    // The logger is safe from any thread; the rest hops to the main thread. `alive` is taken
    // here, on the main thread, so the SDK's thread never reads this instance's members.
    const engine::AliveToken::Watch alive = alive_.Watched();
    config.callbacks.onLog = [](const std::string& message) { Utilities::LogManager::GetLogger(kTag).Debug(message); };
    config.callbacks.onEventSuccess = [this, alive](const AdjustEventResponse& response) {
        LogEventResponse(alive, "Event tracked successfully!", response, false);
    };
    config.callbacks.onEventFailure = [this, alive](const AdjustEventResponse& response) {
        LogEventResponse(alive, "Event tracking failed!", response, true);
    };
    config.callbacks.onDeferredDeeplink = [this, alive](const std::string& url) {
        // The URL is captured by copy, since the SDK's reference need not outlive this callback
        // while the queued work runs later.
        Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(alive, [this, url] { OnDeferredDeeplink(url); });
    };
    config.callbacks.onAttributionChanged = [this, alive](const AdjustAttribution& attribution) {
        Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(alive,
                                                               [this, attribution] { OnAttributionChanged(attribution); });
    };
    return config;
}

// Both checks come before the first subscription, so a refused start leaves nothing to undo. Each
// path calls setResult exactly once, and on success it comes last, after the SDK has started and
// the handlers are in place.
void AdjustAnalyticsService::OnInitialize(SetResult setResult) {
    const auto& config = Configuration();
    if (config.androidAppToken.empty()) {
        Logger().Error("App Token is invalid.");
        return setResult(InitializationResult::FailedToInitialize);
    }
    if (!sdk_) {
        Logger().Error("The Adjust SDK is not part of the app; Adjust stays off in this run.");
        return setResult(InitializationResult::FailedToInitialize);
    }
    auto& application = engine::Application::Get();
    deepLinkSubscription_ = application.SubscribeDeepLinkActivated(
        alive_.Guard([this](const std::string& url) { OnDeepLinkActivated(url); }));
    // The launch URL goes straight to the SDK and ahead of Start. OnDeepLinkActivated would drop
    // it, because started_ is still false at this point.
    if (const std::string& launchUrl = application.launchURL(); !launchUrl.empty()) {
        Logger().Debug("App started by deep link: " + launchUrl);
        sdk_->AppWillOpenUrl(launchUrl);
    }
    sdk_->Start(BuildConfig());
    started_ = true;

    if (notifications_) {
        notifications_->WhenInitialized(alive_.Guard([this] {
            // Tested again because this may run later, and UseNotifications can have changed the
            // static pointer since.
            if (!notifications_) return;
            const std::string token = notifications_->DeviceToken();
            if (token.empty()) return;
            sdk_->SetDeviceToken(token);
            Logger().Debug("SendTokenForUninstallTrack: " + token);
        }));
    }
    SubscribeFirebaseToken();

    // Compared with what is stored, not with AdjustID (which falls back to the SDK's id and
    // would then never differ): the id must be in the store for the next launch.
    const std::string adid = sdk_->GetAdid();
    // An empty id from the SDK is skipped, so it cannot overwrite a stored one; a new, different
    // id replaces the old.
    if (!adid.empty() && adid != Store().Get<std::string>(kAdjustIdKey)) SetAdjustID(adid);
    Logger().Debug("AppToken: " + config.androidAppToken + "; UserID: " + AdjustID());

    // One flag stands for both subscriptions below; the destructor reads it to undo them together.
    subscribed_ = true;
    Toolkin::PauseStateManager::Paused.Subscribe(this, &AdjustAnalyticsService::OnPauseState);
    Toolkin::InternetConnectionManager::NetworkReachabilityChanged.Subscribe(
        this, &AdjustAnalyticsService::OnNetworkReachabilityChanged);
    // An app launched without a network goes offline at once and does not wait for a change to be
    // reported.
    if (Toolkin::InternetConnectionManager::GetNetworkReachability() == Toolkin::NetworkReachability::NotReachable)
        sdk_->SetOfflineMode(true);
    setResult(InitializationResult::Initialized);
}

// Messaging is optional: without it no push token arrives this way, but the start still succeeds.
void AdjustAnalyticsService::SubscribeFirebaseToken() {
    if (!messaging_) return;
    // The destructor unsubscribes, so the handler never outlives this instance.
    const engine::AliveToken::Watch alive = alive_.Watched();
    tokenSubscription_ = messaging_->SubscribeTokenReceived([this, alive](const std::string& token) {
        // exchange reads and sets in one atomic step, so if two threads deliver a token at the
        // same time, just one of them sees false and goes on.
        if (tokenReceived_.exchange(true)) return;  // only the first token counts
        Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(alive, [this, token] { OnFirebaseToken(token); });
    });
}

// Runs on the main thread, so the unsubscribing happens outside the SDK's own callback. Setting
// the id to zero keeps the destructor from unsubscribing again. The token may come before the
// start has been reported, hence the wait in WhenInitialized before it is passed on.
void AdjustAnalyticsService::OnFirebaseToken(const std::string& token) {
    if (tokenSubscription_ && messaging_) messaging_->UnsubscribeTokenReceived(tokenSubscription_);
    tokenSubscription_ = 0;
    WhenInitialized([this, token] {
        sdk_->SetDeviceToken(token);
        Logger().Debug("OnFirebaseTokenReceived: " + token);
    });
}

// Keeps the newest attribution and passes its device id on to Admost once that bridge is ready.
// The id is copied into the callback because `attribution` may be gone by then, and admost_ is
// tested only when the callback runs, as that SDK is optional.
void AdjustAnalyticsService::OnAttributionChanged(const AdjustAttribution& attribution) {
    _attributionInfo = std::make_unique<AttributionInfo>(attribution);
    Toolkin::BGAdmostBridge::Instance().WhenInitialized(
        alive_.Guard([this, adid = attribution.adid] {
            if (!admost_) return;
            admost_->SetAdjustUserId(adid);
            Logger().Debug("Setting adjust ad id to admost. Adjust Ad Id: " + adid);
        }));
}

// The configuration's deeplink switch decides only whether an event is tracked; a URL that is not
// empty is logged either way.
void AdjustAnalyticsService::OnDeferredDeeplink(const std::string& url) {
    if (url.empty()) return;
    if (Configuration().deeplink) {
        // Captures just the URL: sdk_ is static, so the work needs no instance.
        WhenInitialized([url] {
            AdjustEvent event;
            event.token = TallioUtility::GetToken<IAdjustAnalyticsService>(kDeeplinkEvent);
            event.callbackParameters = {{"deeplink", url}};
            sdk_->TrackEvent(std::move(event));
        });
    }
    Logger().Debug("Deeplink URL: " + url);
}

// A link that comes before the start is dropped here. started_ becomes true only after
// OnInitialize has found an SDK, which is why sdk_ has no test of its own.
void AdjustAnalyticsService::OnDeepLinkActivated(const std::string& url) {
    if (started_ && !url.empty()) sdk_->AppWillOpenUrl(url);
}

void AdjustAnalyticsService::OnPauseState(bool init, bool paused) {
    if (init || !sdk_) return;  // the current value at subscription is not a change
    if (paused) sdk_->OnPause();
    else sdk_->OnResume();
}

// Each value other than NotReachable counts as online, so a switch between two kinds of connection
// just sends false again.
void AdjustAnalyticsService::OnNetworkReachabilityChanged(Toolkin::NetworkReachability reachability) {
    if (!sdk_) return;
    sdk_->SetOfflineMode(reachability == Toolkin::NetworkReachability::NotReachable);
}

// Called on the SDK's thread. The lines are built from the response alone, without reading a
// member, and then posted as one piece of work so that they are logged in order.
void AdjustAnalyticsService::LogEventResponse(engine::AliveToken::Watch alive, const char* headline,
                                              const AdjustEventResponse& response, bool failure) {
    std::vector<std::string> lines{headline};
    // Empty fields give no line. A failure with just a message and willRetry set yields three: the
    // headline, "Message: ..." and "WillRetry: True".
    auto add = [&lines](const char* label, const std::string& value) {
        if (!value.empty()) lines.push_back(label + value);
    };
    add("Message: ", response.message);
    add("Timestamp: ", response.timestamp);
    add("Adid: ", response.adid);
    add("EventToken: ", response.eventToken);
    add("CallbackId: ", response.callbackId);
    add("JsonResponse: ", response.jsonResponse);
    if (failure) lines.push_back(std::string("WillRetry: ") + (response.willRetry ? "True" : "False"));
    Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(std::move(alive), [this, lines = std::move(lines)] {
        for (const auto& line : lines) Logger().Debug(line);
    });
}

// Looks for a known name anywhere in the lower-cased text, so "AppLovin MAX" matches "applovin"
// and gives "applovin_max_sdk". The first match in table order wins: a text with both "applovin"
// and "admob" gets the AppLovin source. The empty result for an unmapped SDK makes
// SendAdRevenueNow refuse the record.
std::string AdjustAnalyticsService::AdRevenueSource(const std::string& sdkSource) {
    static constexpr std::pair<const char*, const char*> kSources[] = {
        {"applovin", "applovin_max_sdk"}, {"admost", "admost_sdk"},         {"mopub", "mopub"},
        {"admob", "admob_sdk"},           {"ironsource", "ironsource_sdk"},
    };
    const std::string lower = Lower(sdkSource);
    for (const auto& [needle, source] : kSources)
        if (lower.find(needle) != std::string::npos) return source;
    return {};
}

// Name and parameters are captured by copy, because the work may run long after the caller's
// objects are gone.
void AdjustAnalyticsService::SendCustom(const std::string& eventName, const AnalyticsParameters& parameters) {
    WhenInitialized([this, eventName, parameters] { SendCustomNow(eventName, parameters); }, "SendCustom");
}

void AdjustAnalyticsService::SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) {
    WhenInitialized([this, eventName, ecpm, currency] { SendECPMEventNow(eventName, ecpm, currency); }, "SendECPMEvent");
}

void AdjustAnalyticsService::SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                                           const std::string& placement, const std::string& sdkSource,
                                           const std::string& currency) {
    // [=, this] copies the strings too, though they are reference parameters. `this` is spelled
    // out because C++20 deprecates capturing it implicitly through [=].
    WhenInitialized(
        [=, this] { SendAdRevenueNow(revenue, networkName, adUnitId, placement, sdkSource, currency); }, "SendAdRevenue");
}

// Reached only through WhenInitialized. A start without an SDK fails, so sdk_ is used here without
// a null test, as in the two methods below.
void AdjustAnalyticsService::SendCustomNow(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (eventName.empty()) return Logger().Error("eventName is invalid!");
    AdjustEvent event;
    event.token = TallioUtility::GetToken<IAdjustAnalyticsService>(eventName);
    event.callbackParameters = ToCallbackParameters(parameters);
    Logger().DebugFormat("Send custom event: {0} ({1})", eventName, event.token);
    // The level is asked first to spare building a text that would not be written. It reads
    // event.callbackParameters, so it has to stay ahead of the move into TrackEvent.
    if (!parameters.empty() && Logger().IsDebugEnabled()) {
        std::string text = "Parameters:\n";
        for (const auto& [key, value] : event.callbackParameters) text += key + ": " + value + "\n";
        Logger().Debug(text);
    }
    sdk_->TrackEvent(std::move(event));
}

void AdjustAnalyticsService::SendECPMEventNow(const std::string& eventName, double ecpm, const std::string& currency) {
    if (eventName.empty()) return Logger().Error("eventName is invalid!");
    AdjustEvent event;
    event.token = TallioUtility::GetToken<IAdjustAnalyticsService>(eventName);
    // The eCPM goes out unscaled as the event's revenue, together with its currency.
    event.revenue = AdjustRevenue{ecpm, currency};
    Logger().DebugFormat("Send ECPM event: {0} ({1})", eventName, event.token);
    sdk_->TrackEvent(std::move(event));
}

void AdjustAnalyticsService::SendAdRevenueNow(double revenue, const std::string& networkName,
                                              const std::string& adUnitId, const std::string& placement,
                                              const std::string& sdkSource, const std::string& currency) {
    const std::string source = AdRevenueSource(sdkSource);
    // NaN passes a plain "<= 0" test; a revenue that is not a positive finite number is refused.
    if (!(revenue > 0) || !std::isfinite(revenue)) return Logger().Error("Revenue value is invalid.");
    if (source.empty()) return Logger().Error("source is invalid!");
    AdjustAdRevenue record;
    record.source = source;
    record.revenue = revenue;
    record.currency = currency;
    record.network = networkName;
    record.adUnit = adUnitId;
    record.placement = placement;
    // The record is moved away here, so the log line below reads the parameters instead.
    sdk_->TrackAdRevenue(std::move(record));
    Logger().DebugFormat("Send ad revenue event: {0} ({1}): {2} {3}; {4}; {5}", source, networkName, revenue, currency,
                         adUnitId, placement);
}

}  // namespace BrenmoorGames::TallioModule
