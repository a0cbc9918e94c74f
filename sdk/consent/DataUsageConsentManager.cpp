/*
 * Settles the player's data-usage consent during start-up and answers later questions about it.
 * Initialization starts a geolocation lookup and, without waiting for its reply, goes either to
 * the consent-management SDK's dialog or to the game's own prompt; both routes finish in
 * EndInitialization. The lookup's outcome lives in area_ and gdprFailure_, and the latter decides
 * the reported result. The player's answer and the flag that the dialog was once required are kept
 * in PlayerPrefs. SDK callbacks pass through the main-thread dispatcher before they touch any of
 * this state.
 */
#include "sdk/consent/DataUsageConsentManager.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/EndpointOverride.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/consent/AdSettingsButton.h"
#include "sdk/consent/ConsentPromptViewBase.h"
#include "sdk/consent/CustomDataUsageConsent.h"
#include "sdk/consent/DataConsentLocalizedView.h"
#include "sdk/consent/DetailedConsentView.h"
#include "sdk/consent/GeolocationReply.h"
#include "sdk/consent/LinkResolver.h"
#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/runtime/RoutineManager.h"
#include "sdk/core/runtime/TimeoutManager.h"
#include "sdk/localization/Globra.h"

namespace BrenmoorGames::ConsentModule {
namespace {
using Toolkin::InitializationResult;

// What the bridges read of the settled consent; they build on the bridges, so they cannot
// name the manager.
class ConsentBridgeState final : public Toolkin::IConsentState {
public:
    // Each call looks the manager up anew, so this object holds no state of its own and cannot go
    // stale.
    void WhenReady(ReadyCallback callback) override { DataUsageConsentManager::Instance().WhenReady(std::move(callback)); }
    bool Ready() const override { return DataUsageConsentManager::Instance().Ready(); }
    bool UserConsentYes() const override { return DataUsageConsentManager::UserConsent() == UserResponse::Yes; }
    bool IsGDPRRequired() const override { return DataUsageConsentManager::IsGDPRRequired(); }
    bool IsCCPARequired() const override { return DataUsageConsentManager::IsCCPARequired(); }
};

// Whatever kind of connection is reported, anything but NotReachable counts as online.
bool Reachable() {
    return Toolkin::InternetConnectionManager::GetNetworkReachability() != Toolkin::NetworkReachability::NotReachable;
}

// Resolved on each call, because the preferences belong to the current world; one must exist.
engine::PlayerPrefs& Prefs() { return engine::World::Current().prefs(); }

void EngineLog(const std::string& text) { engine::LogInfo("", text); }

}  // namespace

// The time-out subscription holds a raw pointer to this object, so it has to be withdrawn before
// the object goes.
DataUsageConsentManager::~DataUsageConsentManager() { StopGeolocationListeners(); }

Utilities::ILog& DataUsageConsentManager::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void DataUsageConsentManager::OnInject() {
    // Static, because BridgeLinks is given only a pointer and the object must outlast this call.
    static ConsentBridgeState bridgeState;
    Toolkin::BridgeLinks::UseConsent(&bridgeState);
    componentTypes_.Register<AdSettingsButton>();
    componentTypes_.Register<CustomDataUsageConsent>();
    componentTypes_.Register<DetailedConsentView>();
    componentTypes_.Register<DataConsentLocalizedView>();
    componentTypes_.Register<LinkResolver>();
}

// A missing key reads as 0, which is Unknown. A stored 7 lies outside the enumeration, so it is
// logged and also reads as Unknown, which makes RegularConsentCycle ask again.
UserResponse DataUsageConsentManager::UserConsent() {
    const int stored = Prefs().GetInt(kUserConsentKey, 0);
    if (auto response = UserResponseFromStored(stored)) return *response;
    Instance().Logger().Warn(
        fmt::format("\"{}\" holds {}, which is no UserResponse; it reads as Unknown.", kUserConsentKey, stored));
    return UserResponse::Unknown;
}

void DataUsageConsentManager::SetUserConsentValue(UserResponse response) {
    auto& prefs = Prefs();
    prefs.SetInt(kUserConsentKey, static_cast<int>(response));
    // The answer is asked once in the player's life; a crash must not make the game ask again.
    prefs.Save();
}

void DataUsageConsentManager::SetUserConsent(UserResponse response) {
    SetUserConsentValue(response);
    Instance().Logger().InfoFormat("Set user consent: {0}", ToString(response));
}

// The stored flag alone is not enough: a player flagged on an earlier launch gets true only while
// IsGDPRRequired holds as well.
bool DataUsageConsentManager::IsCmpEverRequired() { return Prefs().GetInt(kCmpRequiredKey, 0) == 1 && IsGDPRRequired(); }

void DataUsageConsentManager::SetIsCmpEverRequired(bool required) {
    auto& prefs = Prefs();
    prefs.SetInt(kCmpRequiredKey, required ? 1 : 0);
    prefs.Save();
}

// --- initialization ---

void DataUsageConsentManager::OnInitialize(SetResult setResult) {
    // Stored before anything else, because the step can end within this very call: offline, with
    // an answer already stored and no popup to wait for, EndInitialization runs before
    // OnInitialize returns.
    setResult_ = std::move(setResult);
    // Localization is only started here; nothing in this step waits for it.
    if (auto* globra = Localization::Globra::Instance(); globra && !globra->IsReady()) globra->Initialize();
    const DataUsageConsentConfig& config = *Config();
    if (!config.InGamePopUp) return ContinueInitialization();
    if (!privacyPopup_) {
        Logger().Warn("InGamePopUp is set but the privacy-policy module is not part of the app; documents open in the browser.");
        return ContinueInitialization();
    }
    privacyPopup_->Initialize();
    // The popup's result is ignored on purpose of the flow: consent goes on even if the popup
    // failed, and OpenDocument checks its readiness again before using it.
    privacyPopup_->WhenReady([](InitializationResult) { Instance().ContinueInitialization(); });
}

void DataUsageConsentManager::ContinueInitialization() {
    // The context has to exist before FetchGDPRStatus, which starts listening on it.
    if (auto* timeouts = Toolkin::TimeoutManager::Instance())
        timeouts->CreateContext(kTimeoutContext, kGeolocationTimeoutSeconds);
    // Offline, this fails at once with "No internet" and sets gdprFailure_, so the regular cycle
    // that follows ends the step as FailedToInitialize, whatever the player answers.
    FetchGDPRStatus();
    if (Reachable()) ConfigureUserMessagingPlatform();
    else RegularConsentCycle();
}

// The result reflects the geolocation lookup as it stands at this moment, not the player's answer.
// An empty setResult_ is skipped, since calling an empty std::function throws.
void DataUsageConsentManager::EndInitialization() {
    if (setResult_) setResult_(gdprFailure_ ? InitializationResult::FailedToInitialize : InitializationResult::Initialized);
}

// --- geolocation ---

void DataUsageConsentManager::FetchGDPRStatus() {
    Logger().Debug("Checking connection...");
    if (!Reachable()) return EndFetchGDPRRoutineWithFailure("No internet");
    Logger().Debug("Connected to network!");
    Logger().Debug("Request geolocation check for EEA");
    try {
        const DataUsageConsentConfig& config = *Config();
        const auto endpoint = config.EEADetection;
        // The number ties a reply to its request. If this one is 1 and the time-out fires,
        // StopGeolocationListeners moves the counter to 2, and the late reply carrying 1 is
        // dropped. The endpoint is captured too, so the reply is parsed in the format of the
        // service that was asked.
        const std::uint64_t request = ++geolocationRequest_;
        engine::WebRequests::Of(engine::World::Current())
            .Get({.url = engine::EndpointOverride::Resolve(config.GeolocationURL()), .maxResponseBytes = kMaxReplyBytes},
                 [this, request, endpoint](const engine::WebResponse& response) {
                     // Unsubscribed by the time-out: the late reply changes nothing.
                     if (request == geolocationRequest_) OnDownloadStringCompleted(response, endpoint);
                 });
        auto* timeouts = Toolkin::TimeoutManager::Instance();
        // Thrown into the handler below, so a missing time-out manager ends the same way as a
        // request that cannot be sent.
        if (!timeouts) throw std::runtime_error("the time-out manager is gone");
        // Set before subscribing, so that if the subscription throws, the handler's clean-up still
        // withdraws it.
        listeningForTimeout_ = true;
        timeouts->StartListeningForTimeout(kTimeoutContext, this, &DataUsageConsentManager::OnTimeout);
    } catch (const std::exception& exception) {
        // The request may already be on its way; raising the counter here keeps its reply from
        // overwriting the failure recorded next.
        StopGeolocationListeners();
        EndFetchGDPRRoutineWithFailure(std::string("Request error - ") + exception.what());
    }
}

// Can be called repeatedly. The counter rises each time, which invalidates a pending reply even
// when no time-out subscription exists; the flag keeps the unsubscription to once per
// subscription. The destructor comes here too, possibly when no world is left, hence the
// HasCurrent check before the manager is looked up.
void DataUsageConsentManager::StopGeolocationListeners() {
    ++geolocationRequest_;
    if (!listeningForTimeout_) return;
    listeningForTimeout_ = false;
    if (engine::World::HasCurrent())
        if (auto* timeouts = Toolkin::TimeoutManager::Instance())
            timeouts->StopListeningForTimeout(kTimeoutContext, this, &DataUsageConsentManager::OnTimeout);
}

void DataUsageConsentManager::OnDownloadStringCompleted(const engine::WebResponse& response,
                                                        DataUsageConsentConfig::EEAUrl endpoint) {
    // Comes first, so the time-out cannot fire later and replace the outcome of a reply that did
    // arrive.
    StopGeolocationListeners();
    if (!response.ok())
        return EndFetchGDPRRoutineWithFailure(
            fmt::format("Request error - {0} with {1}", response.message, ToString(endpoint)));
    Logger().Info("Request Finished (" + response.body + ")");
    const auto outcome = GeolocationReply::Parse(endpoint, response.body);
    // The parser returns either an Area or a string; the string is the reason for failure and goes
    // to the log.
    if (const auto* reason = std::get_if<std::string>(&outcome)) return EndFetchGDPRRoutineWithFailure(*reason);
    area_ = std::get<Area>(outcome);
    switch (area_) {
        case Area::EuropeEconomicArea: Logger().Info("Current Area is EEA"); break;
        case Area::California: Logger().Info("Current Area is California"); break;
        case Area::Safe: Logger().Info("Current Area is Safe"); break;
    }
    // Reached only with a parsed area, so it clears a failure left by an earlier lookup.
    gdprFailure_ = false;
}

void DataUsageConsentManager::OnTimeout() {
    StopGeolocationListeners();
    EndFetchGDPRRoutineWithFailure("request time out");
}

// The common end of every failed lookup: offline, request error, unreadable reply or time-out. The
// area falls back to Safe, and gdprFailure_ keeps that distinguishable from a reply that really
// said Safe.
void DataUsageConsentManager::EndFetchGDPRRoutineWithFailure(const std::string& reason) {
    Logger().Error("GDPR fetching failed. Reason: " + reason);
    area_ = Area::Safe;
    gdprFailure_ = true;
}

// --- consent-management SDK ---

void DataUsageConsentManager::ConfigureUserMessagingPlatform() {
    using Toolkin::EngineMainThreadDispatcher;
    // Without the SDK the game's own prompt takes over, so the step still reaches its end.
    if (!sdk_) {
        Logger().Error("The consent-management SDK instance is missing; it cannot be initialized.");
        return RegularConsentCycle();
    }
    // The callbacks capture no manager pointer; the queued task fetches the instance when it runs.
    // Status and message are carried into the task by value, because the callback has returned by
    // then.
    sdk_->Initialize(
        [](CmpStatus status) {
            EngineMainThreadDispatcher::Enqueue([status] {
                auto& manager = Instance();
                if (status.shouldCollectConsent) {
                    // Stored before the dialog opens, so a player who quits while it is showing is
                    // still flagged on the next launch, and the settings button can appear.
                    SetIsCmpEverRequired(true);
                    return manager.ShowConsentForm();
                }
                manager.Logger().Info(std::string("The consent-management SDK need not collect consent: ") +
                                      (IsCmpEverRequired() ? "CMP WAS ASKED BEFORE" : "DID NOT NEED EVER"));
                manager.RegularConsentCycle();
            });
        },
        [](std::string message) {
            // An SDK that fails to initialize leads to the same place as one with nothing to
            // collect: the regular cycle.
            EngineMainThreadDispatcher::Enqueue([message = std::move(message)] {
                auto& manager = Instance();
                manager.Logger().Error(message);
                manager.RegularConsentCycle();
            });
        });
}

void DataUsageConsentManager::ShowConsentForm() {
    if (!sdk_) {
        // Nothing can be shown; ending the step keeps the boot from waiting forever.
        Logger().Error("The consent-management SDK instance is missing; the first layer cannot be shown.");
        return EndInitialization();
    }
    sdk_->ShowFirstLayer(Config()->CmpLayout, [](std::optional<CmpUserResponse> response) {
        Toolkin::EngineMainThreadDispatcher::Enqueue(
            [response = std::move(response)] { Instance().OnFirstLayerDismissed(response); });
    });
}

void DataUsageConsentManager::OnFirstLayerDismissed(const std::optional<CmpUserResponse>& response) {
    ApplyConsent(response, "First");
    // Read before the next write replaces it. On a first launch it is Unknown, so the tracking
    // step runs before the end; with Yes or No from earlier, the step ends directly.
    const UserResponse previous = UserConsent();
    // Closing the dialog is the answer, whatever was chosen in it; the choices stay with the SDK.
    SetUserConsentValue(UserResponse::Yes);
    if (previous != UserResponse::Unknown) return EndInitialization();
    AuthorizationTrackingCycle([] { Instance().EndInitialization(); });
}

// Reopens the choices after start-up. The result only updates the analytics map; the stored answer
// stays as it is and EndInitialization is not involved.
void DataUsageConsentManager::ShowGranularConsentForm() {
    if (!sdk_) return Instance().Logger().Error("The consent-management SDK instance is missing; the second layer cannot be shown.");
    sdk_->ShowSecondLayer(true, [](std::optional<CmpUserResponse> response) {
        Toolkin::EngineMainThreadDispatcher::Enqueue([response = std::move(response)] { ApplyConsent(response, "Second"); });
    });
}

// Returns whether the dialog applies to this player, so a caller can tell when there is nothing to
// open.
bool DataUsageConsentManager::ShowConsentFormInSettings() {
    const bool required = IsCmpEverRequired();
    if (required) ShowGranularConsentForm();
    return required;
}

// A null response is logged and leaves the collected choices untouched.
void DataUsageConsentManager::ApplyConsent(const std::optional<CmpUserResponse>& response, const std::string& tag) {
    if (!response) return EngineLog("[DATAUSAGECONSENTMANAGER] " + tag + " Callback: null response");
    EngineLog(fmt::format("[DATAUSAGECONSENTMANAGER] {0} Callback: {1}", tag, ToString(*response)));
    auto& analytics = Instance().cmpAnalytics_;
    // The map is created by the first response of the run, and "Result" is written only then.
    // Service entries are keyed by templateId, so a choice changed in the second layer replaces
    // the one from the first instead of adding another.
    if (!analytics) analytics.emplace(CmpAnalyticsMap{{"Result", std::string(ToString(response->interaction))}});
    for (const CmpServiceConsent& consent : response->consents) analytics->insert_or_assign(consent.templateId, consent.status);
}

// --- the game's own prompt ---

void DataUsageConsentManager::RegularConsentCycle() {
    // Yes and No both count as answered; only Unknown leads to the prompt.
    const UserResponse consent = UserConsent();
    if (consent != UserResponse::Unknown) {
        Logger().Info("UserConsent is already given: " + std::string(ToString(consent)) + ". Dismissed.");
        return EndInitialization();
    }
    // Clears the flag that the routine started next waits on. The empty continuation is allowed
    // because the cycle tests it before calling.
    AuthorizationTrackingCycle({});
    Toolkin::RoutineManager::Start(ContinueWithUserResponse([] { Instance().EndInitialization(); }));
}

void DataUsageConsentManager::AuthorizationTrackingCycle(std::function<void()> continuation) {
    // This platform has no tracking authorization to ask for.
    waitingForTrackingAuthorization_ = false;
    if (continuation) continuation();
}

// The callback is taken by value so that the coroutine frame owns it across the wait; a reference
// could dangle once RegularConsentCycle has returned. The frame does not keep the manager alive.
engine::Routine DataUsageConsentManager::ContinueWithUserResponse(std::function<void()> onDismissed) {
    Logger().Info("Waiting for user response to ATT Request");
    co_await engine::WaitUntil([this] { return !waitingForTrackingAuthorization_; });
    Logger().Info("ATT response given. Opening in game prompt...");
    // Without a prompt nobody can answer; the step ends rather than holding the boot.
    if (!OpenPrompt(*Config(), onDismissed)) onDismissed();
}

// Returning true means the view now carries onDismissed and will run it on dismissal. Returning
// false means it was not run, and the caller must do so; that way the step ends on either path.
bool DataUsageConsentManager::OpenPrompt(const DataUsageConsentConfig& config, std::function<void()> onDismissed) {
    if (config.PromptTemplate.empty()) {
        Logger().Error("PromptTemplate is not set; no consent prompt can be shown.");
        return false;
    }
    auto& world = engine::World::Current();
    engine::GameObject* prompt = world.InstantiateResource(config.PromptTemplate);
    if (!prompt) {
        Logger().Error("PromptTemplate \"" + config.PromptTemplate + "\" cannot be instantiated; no consent prompt can be shown.");
        return false;
    }
    auto* view = prompt->GetComponentInChildren<ConsentPromptViewBase>(true);
    if (!view) {
        Logger().Error("PromptTemplate \"" + config.PromptTemplate + "\" has no ConsentPromptViewBase; no consent prompt can be shown.");
        // The object is already in the world at this point; without a view nothing would ever
        // dismiss it.
        world.Destroy(*prompt);
        return false;
    }
    view->Set(config);
    // The prompt is held through a Ref, since it may be gone before the dismissal arrives.
    // Destroying it comes last because the view owns this closure, and onDismissed is stored
    // inside it.
    view->OnPromptDismissed = [promptRef = engine::Ref<engine::GameObject>(prompt), onDismissed = std::move(onDismissed)] {
        Instance().Logger().Info("Dismissed at prompt instantiated at ContinueWithUserResponse");
        onDismissed();
        if (auto* object = promptRef.Get()) engine::World::Current().Destroy(*object);
    };
    return true;
}

// --- documents ---

void DataUsageConsentManager::OpenDocument(const std::string& url, void (IPrivacyPopup::*show)()) {
    // The popup is used only when it is configured, present and ready; otherwise the browser opens
    // `url`. The popup path ignores `url`, so callers must pass an address and a `show` method
    // that mean the same document.
    const DataUsageConsentConfig* config = Config();
    if (config && config->InGamePopUp && privacyPopup_ && privacyPopup_->Ready()) return (privacyPopup_->*show)();
    engine::Application::Get().OpenURL(url);
}

void DataUsageConsentManager::OpenPrivacyPolicy() {
    const DataUsageConsentConfig* config = Config();
    // With no configuration, a default-constructed one supplies the address, so the document can
    // be opened even before the module is set up.
    OpenDocument(config ? config->PrivacyPolicyURL : DataUsageConsentConfig{}.PrivacyPolicyURL, &IPrivacyPopup::ShowPrivacyPopup);
}

// Uses the same fallback as the privacy policy, paired with the popup's terms page.
void DataUsageConsentManager::OpenTermsAndConditions() {
    const DataUsageConsentConfig* config = Config();
    OpenDocument(config ? config->TermsAndConditionsURL : DataUsageConsentConfig{}.TermsAndConditionsURL,
                 &IPrivacyPopup::ShowTermsAndConditions);
}

}  // namespace BrenmoorGames::ConsentModule
