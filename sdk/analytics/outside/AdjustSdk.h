#pragma once
// The Adjust attribution SDK, as the Adjust service uses it. Every callback may run on any
// thread (the substitute's worker); the service posts its work to the main-thread dispatcher.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BrenmoorGames::TallioModule {

enum class AdjustLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };
enum class AdjustEnvironment { Sandbox = 0, Production = 1 };

/// The SDK's attribution record. Fields the SDK does not know stay empty.
struct AdjustAttribution {
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string clickLabel;
    std::string adid;
    std::string costType;
    std::optional<double> costAmount;
    std::string costCurrency;
};

/// What the SDK tells about one event it sent or gave up on. Fields it does not know stay empty.
struct AdjustEventResponse {
    std::string message;
    std::string timestamp;
    std::string adid;
    std::string eventToken;
    std::string callbackId;
    std::string jsonResponse;
    /// Failures only: whether the SDK sends the event again later.
    bool willRetry = false;
};

/// The SDK's app secret: its id and four parts.
struct AdjustAppSecret {
    std::int64_t secretId = 0;
    std::int64_t info1 = 0;
    std::int64_t info2 = 0;
    std::int64_t info3 = 0;
    std::int64_t info4 = 0;
};

struct AdjustCallbacks {
    using LogHandler = std::function<void(const std::string& message)>;
    using EventResponseHandler = std::function<void(const AdjustEventResponse& response)>;
    using DeeplinkHandler = std::function<void(const std::string& url)>;
    using AttributionHandler = std::function<void(const AdjustAttribution& attribution)>;

    // Any may be left empty. Any thread.
    LogHandler onLog;
    EventResponseHandler onEventSuccess;
    EventResponseHandler onEventFailure;
    DeeplinkHandler onDeferredDeeplink;
    AttributionHandler onAttributionChanged;
};

/// The start configuration.
struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Production;
    AdjustLogLevel logLevel = AdjustLogLevel::Suppress;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
    std::string defaultTracker;
    /// The strategy's name in lower case ("default", "dataresidencyeu", ...).
    std::string urlStrategy = "default";
    AdjustAppSecret appSecret;
    double delayStartSeconds = 0.0;
    bool needsCost = false;
    bool preinstallTracking = false;
    std::string preinstallFilePath;
    bool allowiAdInfoReading = true;
    bool allowAdServicesInfoReading = true;
    bool allowIdfaReading = true;
    bool coppaCompliant = false;
    bool playStoreKidsApp = false;
    bool linkMe = false;
    bool deactivateSkAdNetworkHandling = false;
    AdjustCallbacks callbacks;
};

using AdjustParameters = std::vector<std::pair<std::string, std::string>>;

struct AdjustRevenue {
    double amount = 0.0;
    /// ISO 4217 code.
    std::string currency;
};

/// One event to track.
struct AdjustEvent {
    /// The 6-character event token of the Adjust dashboard.
    std::string token;
    std::optional<AdjustRevenue> revenue;
    /// Empty: no deduplication.
    std::string deduplicationId;
    /// Empty: the SDK's own.
    std::string callbackId;
    AdjustParameters callbackParameters;
    AdjustParameters partnerParameters;
};

/// One ad-revenue record to track.
struct AdjustAdRevenue {
    /// "applovin_max_sdk", "admost_sdk", ...
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
    AdjustParameters callbackParameters;
    AdjustParameters partnerParameters;
};

class AdjustSdk {
public:
    virtual ~AdjustSdk() = default;

    // Main thread.
    /// Once per run; the callbacks follow from then on.
    virtual void Start(AdjustConfig config) = 0;
    virtual void TrackEvent(AdjustEvent event) = 0;
    virtual void TrackAdRevenue(AdjustAdRevenue adRevenue) = 0;
    /// Offline: the SDK keeps what it is handed and sends it once back online.
    virtual void SetOfflineMode(bool offline) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    /// The push token, for uninstall tracking.
    virtual void SetDeviceToken(std::string token) = 0;
    /// Reports a URL the app was opened with.
    virtual void AppWillOpenUrl(std::string url) = 0;

    // Any thread.
    /// The device id; empty before the SDK knows it.
    virtual std::string GetAdid() const = 0;
    /// Empty before the SDK knows it.
    virtual std::optional<AdjustAttribution> GetAttribution() const = 0;
};

}  // namespace BrenmoorGames::TallioModule
