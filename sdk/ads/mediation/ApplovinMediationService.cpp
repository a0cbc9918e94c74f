/*
 * Runs the mediation SDK for the ad module, from checking the configuration to building the ad
 * units. Initialisation subscribes to the SDK's start event, waits for the consent module if there
 * is one, and then starts the SDK; the start event is moved to the main thread, where the units
 * are created and the stored result callback is finally answered. Tear-down renews the alive
 * token, which cancels work still waiting, and then drops subscriptions and units. A new SDK can
 * be attached only after that tear-down.
 */
#include "sdk/ads/mediation/ApplovinMediationService.h"

#include "sdk/ads/units/BannerLayout.h"

#include <algorithm>

#include <fmt/format.h>

#include "sdk/ads/mediation/AdUnitId.h"
#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/BGUtility.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace BrenmoorGames::TovaloModule {



const ApplovinMediationServiceConfig& ApplovinMediationService::Configuration() {
    // Stands in when no configuration can be loaded, and being static it keeps the returned
    // reference valid.
    static const ApplovinMediationServiceConfig defaults;
    const auto* loaded = Toolkin::BGUtility::LoadConfig<ApplovinMediationServiceConfig>();
    return loaded ? *loaded : defaults;
}

std::optional<engine::Rect> ApplovinMediationService::BannerArea(engine::Vec2 screenPixels) {
    if (!sdk_) return std::nullopt;
    MediationSdk& sdk = *sdk_;
    const ApplovinMediationServiceConfig& config = Configuration();
    const BannerLayout::Screen screen{sdk.ScreenDensity(), screenPixels.x, screenPixels.y};
    const BannerLayout::AdaptiveHeight height = [&sdk](float width) { return sdk.AdaptiveBannerHeight(width); };
    return BannerLayout::Plan(config.BannerPlacement(), config.BannerVerticalOffset(), screen, height).Area(screen, height);
}

void ApplovinMediationService::UseSdk(MediationSdk* sdk) {
    // Setting the same SDK again must not tear down its working units.
    if (sdk == sdk_) return;
    // Tear-down comes before the pointer changes, because the units and subscriptions have to be
    // released from the old SDK.
    if (sdk_) Instance().TearDownAdObjects();
    sdk_ = sdk;
}

// This unit exists before any SDK does. It gets a function rather than an id, so the id is read
// from the configuration when it is asked for.
ApplovinMediationService::ApplovinMediationService()
    : appOpen_(std::make_unique<ApplovinAppOpenAd>(Logger(), [] { return Configuration().AppOpenID(); })) {}

ApplovinMediationService::~ApplovinMediationService() { TearDownAdObjects(); }

void ApplovinMediationService::TearDownAdObjects() {
    alive_.Renew();  // what was posted before finds the old token expired
    if (sdk_)
        for (Toolkin::SubscriptionId id : subscriptions_) sdk_->Unsubscribe(id);
    subscriptions_.clear();
    // Each unit unsubscribes as it goes; callbacks it posted earlier are dropped.
    banner_.reset();
    interstitial_.reset();
    rewardedVideo_.reset();
    mrec_.reset();
    // Only detached, not destroyed: it is created once in the constructor, and the next SDK start
    // attaches it again.
    appOpen_->Attach(nullptr);
}

Utilities::ILog& ApplovinMediationService::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void ApplovinMediationService::OnInject() {
    // Only a loaded configuration is registered; the built-in defaults are left out.
    if (auto* config = Toolkin::BGUtility::LoadConfig<ApplovinMediationServiceConfig>())
        NimbraModule::Nimbra::RegisterConfig(config);
}

void ApplovinMediationService::OpenDebugMenu() {
    if (sdk_) sdk_->ShowMediationDebugger();
}

void ApplovinMediationService::OnInitialize(SetResult setResult) {
    // Kept because on success the answer comes much later, from OnSdkStarted. The early returns
    // below answer through it at once.
    initResult_ = std::move(setResult);
    const ApplovinMediationServiceConfig& config = Configuration();
    if (config.ApplicationID().empty()) {
        Logger().Error("Application ID is invalid!");
        return initResult_(Toolkin::InitializationResult::FailedToInitialize);
    }
    if (!sdk_) {
        Logger().Error("The mediation SDK is not part of the app.");
        return initResult_(Toolkin::InitializationResult::FailedToInitialize);
    }
    ReportAdUnitIdProblems(config);
    // Subscribed before any path that starts the SDK, so the start event cannot be missed.
    subscriptions_.push_back(sdk_->SubscribeSdkInitialized(
        [this, alive = alive_.Watched()](const SdkConfiguration& configuration) {
            // The configuration is captured by value, since the reference is only good during the
            // callback and the task runs later.
            Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(
                alive, [this, configuration] { OnSdkStarted(configuration); },
                [this] { Logger().Warn("SDK start arrived after tear-down; dropped"); });
        }));
    sdk_->SetVerboseLogging(config.VerboseLogging);
    sdk_->SetSdkKey(config.ApplicationID());
    // The id may become known much later, so the SDK and the setting are checked again when it
    // arrives.
    Toolkin::BridgeLinks::WhenAdjustIdKnown(alive_.Guard([this](const std::string& id) {
        if (!sdk_ || !Configuration().SetAdjustIdAsUserId) return;
        Logger().Debug(id);
        sdk_->SetUserId(id);
    }));
    Toolkin::IConsentState* consent = Toolkin::BridgeLinks::Consent();
    // Without a consent module there is nothing to wait for, so the SDK starts right away.
    if (!consent) return StartSdk();
    if (!consent->Ready())
        Logger().Warn(
            "DataUsageConsentManager is required for ApplovinMediationService. Will continue after "
            "DataUsageConsentManager initialization");
    // The result is ignored: the SDK starts even if the consent module failed to initialise.
    consent->WhenReady(alive_.Guard([this](Toolkin::InitializationResult) { StartSdk(); }));
}

void ApplovinMediationService::ReportAdUnitIdProblems(const ApplovinMediationServiceConfig& config) {
    for (const AdUnitIdProblem& problem : config.UnitIdProblems())
        problem.error ? Logger().Error(problem.message) : Logger().Warn(problem.message);
}

void ApplovinMediationService::StartSdk() {
    if (sdk_) sdk_->InitializeSdk();
}

void ApplovinMediationService::OnSdkStarted(const SdkConfiguration& configuration) {
    const ApplovinMediationServiceConfig& config = Configuration();
    Logger().DebugFormat("Initialized: {0}", configuration.isSuccessfullyInitialized);
    Logger().DebugFormat("Consent Status: {0}", ToString(configuration.consentDialogState));
    Logger().Debug("Country Code: " + configuration.countryCode);
    // The age, audio and consent settings are made before the units are created, so nothing the
    // units do can precede them.
    sdk_->SetIsAgeRestrictedUser(config.IsChildApp());
    sdk_->SetMuted(config.MuteAudio);
    const bool tester = Tovalo::IsTesterDevice();
    sdk_->SetCreativeDebuggerEnabled(tester);
    const TovaloConfig* moduleConfig = Tovalo::Config();
    if (tester && moduleConfig && moduleConfig->OpenMediationDebuggerOnTestDevices) sdk_->ShowMediationDebugger();
    Toolkin::IConsentState* consent = Toolkin::BridgeLinks::Consent();
    // A missing consent module counts as no consent.
    sdk_->SetHasUserConsent(consent && consent->UserConsentYes());
    interstitial_ = std::make_unique<BusinessInterstitialAd>(*sdk_, Logger(), config);
    rewardedVideo_ = std::make_unique<BusinessRewardedVideoAd>(*sdk_, Logger(), config);
    mrec_ = std::make_unique<ApplovinMrecAd>(*sdk_, Logger(), config.MrecID());
    // The banner gets a function instead of a list, so it sees the ads that exist at the time it
    // asks.
    banner_ = std::make_unique<BusinessBannerAd>(*sdk_, Logger(), config, [this] { return BlockableByBanner(); });
    interstitial_->Initialize();
    rewardedVideo_->Initialize();
    mrec_->Initialize();
    banner_->Initialize();
    // Attached before Initialize, because this unit was constructed without an SDK.
    appOpen_->Attach(sdk_);
    appOpen_->Initialize();
    WatchForUnknownUnits(FullScreenFormat::Interstitial, config.InterstitialAdUnitIds());
    WatchForUnknownUnits(FullScreenFormat::Rewarded, config.RewardedVideoAdUnitIds());
    // Answered last, so whoever waits for the result finds all units in place. The units are built
    // even when the SDK reports a failed start.
    initResult_(configuration.isSuccessfullyInitialized ? Toolkin::InitializationResult::Initialized
                                                        : Toolkin::InitializationResult::FailedToInitialize);
}

std::vector<IApplovinAd*> ApplovinMediationService::BlockableByBanner() {
    // An entry is null when the ad does not exist or does not implement IApplovinAd, so users of
    // the list must skip nulls.
    return {dynamic_cast<IApplovinAd*>(Interstitial()), dynamic_cast<IApplovinAd*>(RewardedVideo()),
            dynamic_cast<IApplovinAd*>(AppOpen()), dynamic_cast<IApplovinAd*>(Mrec())};
}

void ApplovinMediationService::WatchForUnknownUnits(FullScreenFormat format, std::vector<std::string> known) {
    // A configured " abc " becomes "abc" and so matches the id in a callback; untrimmed, a known
    // unit would be reported as unknown.
    for (auto& id : known) id = AdUnitId::Trimmed(id);
    // Each callback below holds its own copy of this check and its id list. Known ids return at
    // once on the calling thread; only unknown ones queue a warning for the main thread. The id is
    // copied into that task, while the callback name can stay a pointer because it is a string
    // literal.
    auto check = [this, known = std::move(known), alive = alive_.Watched()](const std::string& id, const char* callback) {
        if (std::ranges::find(known, id) != known.end()) return;
        Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(alive, [this, id, callback] {
            Logger().Warn(fmt::format("{} callback for unknown ad unit \"{}\" dropped", callback, id));
        });
    };
    MediationSdk::FullScreenCallbacks callbacks;
    callbacks.onLoaded = [check](const std::string& id, const AdInfo&) { check(id, "Loaded"); };
    callbacks.onLoadFailed = [check](const std::string& id, const ErrorInfo&) { check(id, "Load failed"); };
    callbacks.onDisplayed = [check](const std::string& id, const AdInfo&) { check(id, "Displayed"); };
    callbacks.onDisplayFailed = [check](const std::string& id, const ErrorInfo&, const AdInfo&) {
        check(id, "Display failed");
    };
    callbacks.onClicked = [check](const std::string& id, const AdInfo&) { check(id, "Clicked"); };
    callbacks.onHidden = [check](const std::string& id, const AdInfo&) { check(id, "Hidden"); };
    callbacks.onRevenuePaid = [check](const std::string& id, const AdInfo&) { check(id, "Revenue paid"); };
    callbacks.onRewardReceived = [check](const std::string& id, const Reward&, const AdInfo&) {
        check(id, "Reward received");
    };
    // The subscription id is kept so that tear-down can end it.
    subscriptions_.push_back(sdk_->Subscribe(format, std::move(callbacks)));
}

}  // namespace BrenmoorGames::TovaloModule
