/*
 * Starts Firebase Analytics behind the shared Firebase bridge and sends events to it. OnInitialize
 * stores the result callback and waits for the bridge; OnBridgeReady or OnTimeout then reports
 * through that callback. Each public send runs its Now counterpart at once, and an exception
 * there, such as the one Sdk throws without an SDK, queues one more try through WhenInitialized.
 * Both kinds of send use Convert to turn caller values into the types Firebase takes.
 */
#include "sdk/analytics/FirebaseAnalyticsService.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

#include "sdk/analytics/AdjustAnalyticsService.h"
#include "sdk/analytics/TallioUtility.h"
#include "sdk/core/bridges/BGFirebaseBridge.h"
#include "sdk/core/logging/LogExtensions.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/TimeoutManager.h"

namespace BrenmoorGames::TallioModule {
namespace {
using Toolkin::InitializationResult;
namespace Names = FirebaseAnalyticsNames;

const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

Utilities::ILog& FirebaseAnalyticsService::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void FirebaseAnalyticsService::RegisterToModule() { Tallio::RegisterService(*this); }

// The throw is what drives the callers: in a send it leads to the queued second try, and in
// OnBridgeReady it becomes a failed start.
FirebaseAnalyticsSdk& FirebaseAnalyticsService::Sdk() {
    if (!sdk_) throw std::runtime_error("Firebase Analytics is not part of the app.");
    return *sdk_;
}

void FirebaseAnalyticsService::OnInitialize(SetResult setResult) {
    // Stored before any waiting begins, since both OnTimeout and OnBridgeReady call it.
    _resultCallback = std::move(setResult);
    auto& bridge = Toolkin::BGFirebaseBridge::Instance();
    Logger().DebugFormat("Firebase ready: {0}", TrueFalse(bridge.Ready()));
    // The time-out is watched only when there is something to wait for. Listening starts before
    // WhenReady, so that a callback arriving at once would still find the listener in place to
    // remove.
    if (!bridge.Ready()) {
        Logger().Debug("Firebase not ready, waiting...");
        Toolkin::TimeoutManager::Instance()->StartListeningForTimeout(Toolkin::TimeoutManager::InitializationContext,
                                                                      this, &FirebaseAnalyticsService::OnTimeout);
    }
    // The guard ties the callback to alive_, because it captures this and may run much later.
    bridge.WhenReady(alive_.Guard([this](Toolkin::InitializationResult result) { OnBridgeReady(result); }));
}

// Also called when listening never started, as when the bridge was ready from the beginning. The
// time-out manager can be null, so it is checked first.
void FirebaseAnalyticsService::StopListening() {
    if (auto* timeouts = Toolkin::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this,
                                          &FirebaseAnalyticsService::OnTimeout);
}

void FirebaseAnalyticsService::OnTimeout() {
    StopListening();
    Logger().Info("Initialization timeout!");
    _resultCallback(InitializationResult::FailedToInitialize);
}

// Ends the time-out watch first, whatever the bridge reports. Any result other than Initialized
// becomes FailedToInitialize, and so does an exception from the SDK calls below.
void FirebaseAnalyticsService::OnBridgeReady(Toolkin::InitializationResult result) {
    StopListening();
    if (result != InitializationResult::Initialized) return _resultCallback(InitializationResult::FailedToInitialize);
    try {
        FirebaseAnalyticsSdk& sdk = Sdk();
        sdk.SetUserProperty(std::string(Names::kUserPropertyAllowAdPersonalizationSignals), "true");
        sdk.SetAnalyticsCollectionEnabled(true);
        // Setting the user id does not hold up this service's own result, which is reported below
        // without waiting for Adjust. If Adjust never initializes, events still go out, just
        // without that id.
        AdjustAnalyticsService::Instance().WhenInitialized(alive_.Guard([this] {
            // The pointer is static and can be replaced through UseSdk before this callback runs,
            // so it is read afresh instead of reusing the sdk reference from above.
            if (!sdk_) return;
            const std::string id = AdjustAnalyticsService::Instance().AdjustID();
            if (id.empty()) return;
            sdk_->SetUserId(id);
            Logger().Debug("Firebase user id set to: " + id);
        }));
        _resultCallback(InitializationResult::Initialized);
    } catch (const std::exception& e) {
        Utilities::Log(e, "Error occurred while initializing firebase");
        _resultCallback(InitializationResult::FailedToInitialize);
    }
}

// Visits each value by its stored type, logs and skips those Firebase can't take, and gathers the
// rest in their given order. The text is built alongside for the callers' debug lines.
FirebaseAnalyticsService::ConvertedParameters FirebaseAnalyticsService::Convert(const AnalyticsParameters& parameters) {
    std::set<AnalyticsParameter> unique;
    ConvertedParameters out;
    for (const auto& parameter : parameters) {
        // Named, not bound: clang 14 cannot capture a structured binding.
        const std::string& name = parameter.first;
        const auto& value = parameter.second;
        std::optional<AnalyticsParameter::Value> converted = std::visit(
            [&](const auto& v) -> std::optional<AnalyticsParameter::Value> {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                    // Firebase gets one integer width, so a 32-bit value is widened without loss.
                    return std::int64_t{v};
                } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                    // A float is widened exactly, so 0.1f is sent as about 0.100000001, while the
                    // log text, made from the original float, shows 0.1.
                    return double{v};
                } else if constexpr (std::is_same_v<T, std::string>) {
                    return v;
                } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                    Logger().Warn("Parameter " + name + " is ulong. Casted to long");
                    // Values above the int64 maximum wrap to negative numbers; smaller ones arrive
                    // unchanged.
                    return static_cast<std::int64_t>(v);
                } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                    Logger().Warn("Parameter " + name + " is uint. Casted to int");
                    // The value passes through int32 before it is widened, so 3000000000 is sent
                    // as -1294967296. The warning is logged for every uint, even one that fits.
                    return std::int64_t{static_cast<std::int32_t>(v)};
                } else {
                    // Null and bool values end up here.
                    return std::nullopt;
                }
            },
            value);
        if (!converted) {
            Logger().Error("Parameter " + name + " isn't int, float, long, double or string. Thus it won't be sent");
            continue;
        }
        // Uses the value as the caller gave it, so for a wrapped unsigned number the log shows the
        // original and not what was sent.
        out.text += "[" + name + ", " + ToText(value) + "]\n";
        // The set takes a copy before the value is moved into the output, so the order of these
        // two steps matters.
        if (unique.insert({name, *converted}).second) out.parameters.push_back({name, std::move(*converted)});
    }
    return out;
}

// The retry captures the name and parameters by value, because the caller's references may be gone
// when it runs. A second exception is only logged, so an event is tried at most twice.
void FirebaseAnalyticsService::SendCustom(const std::string& eventName, const AnalyticsParameters& parameters) {
    try {
        SendCustomNow(eventName, parameters);
    } catch (const std::exception& e) {
        Logger().Warn("SendCustom (" + eventName + ") produced an exception, sending WhenInitialized" + "\n" + e.what());
        WhenInitialized(
            [this, eventName, parameters] {
                try {
                    SendCustomNow(eventName, parameters);
                } catch (const std::exception& again) {
                    Logger().Error("SendCustom (" + eventName + ") failed again: " + again.what());
                }
            },
            "SendCustom");
    }
}

void FirebaseAnalyticsService::SendCustomNow(const std::string& eventName, const AnalyticsParameters& parameters) {
    // Checked before Sdk, so an empty name is logged and dropped instead of throwing and being
    // queued for a retry that could not succeed.
    if (eventName.empty()) return Logger().Error("EventName is invalid: Empty");
    FirebaseAnalyticsSdk& sdk = Sdk();
    ConvertedParameters converted = Convert(parameters);
    // Only the parameter vector is moved out; converted.text stays intact for the log line below,
    // which is reached only if LogEvent did not throw.
    sdk.LogEvent(TallioUtility::GetToken<IFirebaseAnalyticsService>(eventName), std::move(converted.parameters));
    Logger().Debug("SendCustom (" + eventName + "\n" + "Parameters:\n" + converted.text + ")");
}

// Follows the same pattern as SendCustom: one immediate try, then at most one more after a
// successful start. The capture by value copies every string and the extra parameters for that
// later run.
void FirebaseAnalyticsService::SendAdImpression(double revenue, const std::string& networkName,
                                                const std::string& adUnitId, const std::string& adFormat,
                                                const std::string& sdkSource, const std::string& currency,
                                                const AnalyticsParameters& extraParameters) {
    try {
        SendAdImpressionNow(revenue, networkName, adUnitId, adFormat, sdkSource, currency, extraParameters);
    } catch (const std::exception& e) {
        Logger().Warn(std::string("SendAdImpressionInternal produced an exception, sending WhenInitialized") + "\n" +
                      e.what());
        WhenInitialized(
            [=, this] {
                try {
                    SendAdImpressionNow(revenue, networkName, adUnitId, adFormat, sdkSource, currency, extraParameters);
                } catch (const std::exception& again) {
                    Logger().Error(std::string("SendAdImpression failed again: ") + again.what());
                }
            },
            "SendAdImpression");
    }
}

// Builds the six standard parameters first, then appends the caller's extras, and sends them all
// under Firebase's own ad-impression name with no catalogue lookup.
void FirebaseAnalyticsService::SendAdImpressionNow(double revenue, const std::string& networkName,
                                                   const std::string& adUnitId, const std::string& adFormat,
                                                   const std::string& sdkSource, const std::string& currency,
                                                   const AnalyticsParameters& extraParameters) {
    // Fetched before anything is built, so without an SDK the call throws straight away and
    // SendAdImpression can queue it.
    FirebaseAnalyticsSdk& sdk = Sdk();
    std::vector<AnalyticsParameter> parameters{
        {std::string(Names::kParameterAdPlatform), sdkSource},   {std::string(Names::kParameterAdSource), networkName},
        {std::string(Names::kParameterAdUnitName), adUnitId},    {std::string(Names::kParameterAdFormat), adFormat},
        {std::string(Names::kParameterValue), revenue},          {std::string(Names::kParameterCurrency), currency},
    };
    std::string text = "Parameters:\n";
    text += fmt::format("{}: {}\n", Names::kParameterAdPlatform, sdkSource);
    text += fmt::format("{}: {}\n", Names::kParameterAdSource, networkName);
    text += fmt::format("{}: {}\n", Names::kParameterAdUnitName, adUnitId);
    text += fmt::format("{}: {}\n", Names::kParameterAdFormat, adFormat);
    text += fmt::format("{}: {}\n", Names::kParameterValue, revenue);
    text += fmt::format("{}: {}\n", Names::kParameterCurrency, currency);
    // Extras go through the same conversion as custom events, so an unsupported type costs only
    // that parameter and not the whole impression. One that compares equal to a parameter already
    // in the list is not added again.
    ConvertedParameters extra = Convert(extraParameters);
    for (auto& parameter : extra.parameters)
        if (std::ranges::find(parameters, parameter) == parameters.end()) parameters.push_back(std::move(parameter));
    text += extra.text;
    sdk.LogEvent(std::string(Names::kEventAdImpression), std::move(parameters));
    Logger().Debug(fmt::format("SendAdImpression ({}\n{})", Names::kEventAdImpression, text));
}

}  // namespace BrenmoorGames::TallioModule
