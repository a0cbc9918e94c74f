/*
 * Connects the outside SDKs, the modules that use them and the links between modules, and holds
 * the hooks that inject the modules at startup. One constructor takes ready SDKs, hands them out,
 * links the modules and registers the hooks; the other delegates to it without SDKs and then hands
 * out substitutes it keeps. The hooks run only when the two scene-load methods are called. SDK
 * pointers and links are set through static calls and thus shared by the whole process, so keep
 * one AppServices at a time: a second would replace them, and destroying either clears them for
 * both.
 */
#include "app/AppServices.h"

#include "app/AppInitialize.h"
#include "app/NotificationTapAnalytics.h"
#include "engine/core/World.h"
#include "sdk/ads/mediation/ApplovinMediationService.h"
#include "sdk/ads/module/Tovalo.h"
#include "sdk/analytics/AdjustAnalyticsService.h"
#include "sdk/analytics/AdmostAnalyticsService.h"
#include "sdk/analytics/FirebaseAnalyticsService.h"
#include "sdk/analytics/NullAnalyticsService.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/consent/DataUsageConsentManager.h"
#include "sdk/core/bridges/BGAdmostBridge.h"
#include "sdk/core/bridges/BGEngineBridge.h"
#include "sdk/core/bridges/BGFirebaseBridge.h"
#include "sdk/core/runtime/AdIdUtility.h"
#include "sdk/core/runtime/RuntimeStartup.h"
#include "sdk/crosspromo/Heralda.h"
#include "sdk/forceupdate/Gatlor.h"
#include "sdk/inventory/Hoardly.h"
#include "sdk/inventory/ItemDatabase.h"
#include "sdk/localization/Globra.h"
#include "sdk/notifications/Notara.h"
#include "sdk/privacy/PrivacyPolicy.h"
#include "sdk/rating/Ratova.h"
#include "sdk/remoteconfig/AdmostRemoteConfigService.h"
#include "sdk/remoteconfig/FirebaseRemoteConfigService.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace app {
namespace {
using BrenmoorGames::Toolkin::StartupPhase;

// The privacy popup as the consent manager opens it, when InGamePopUp is set.
class PrivacyPopupLink final : public BrenmoorGames::ConsentModule::IPrivacyPopup {
    using PrivacyPolicy = BrenmoorGames::PrivacyPolicyPopup::PrivacyPolicy;

public:
    // Each call looks the instance up again, so this long-lived link holds no pointer to a module
    // of an earlier boot.
    void WhenReady(ReadyCallback callback) override { PrivacyPolicy::Instance().WhenReady(std::move(callback)); }
    void Initialize() override { PrivacyPolicy::Instance().Initialize(); }
    bool Ready() const override { return PrivacyPolicy::Instance().Ready(); }
    void ShowPrivacyPopup() override { PrivacyPolicy::ShowPrivacyPopup(); }
    void ShowTermsAndConditions() override { PrivacyPolicy::ShowTermsAndConditions(); }
};

// Notara as the Adjust service's uninstall tracking asks for it.
class NotaraLink final : public BrenmoorGames::TallioModule::INotificationModule {
    using Notara = BrenmoorGames::NotaraModule::Notara;

public:
    void WhenInitialized(std::function<void()> callback) override { Notara::Instance().WhenInitialized(std::move(callback)); }
    // Read at the time of the call, so a token that arrives after linking is still seen.
    std::string DeviceToken() const override { return Notara::DeviceToken; }
};

/// Gives each SDK-side user its outside SDK; null clears them all.
void HandOver(const OutsideSdks& sdks) {
    using namespace BrenmoorGames::Toolkin;
    // Pointers are passed on without checks or ownership, so the SDKs must live until the next
    // HandOver. A new member of OutsideSdks needs its line here, or the destructor's HandOver({})
    // will not clear it.
    AdIdUtility::SetSource(sdks.advertisingIds);
    BGFirebaseBridge::UseSdk(sdks.firebaseApp, sdks.crashReporting);
    BGAdmostBridge::UseSdk(sdks.admost);
    BGEngineBridge::UseSdk(sdks.engineServices);
    BrenmoorGames::NimbraModule::FirebaseRemoteConfigService::UseSdk(sdks.firebaseRemoteConfig);
    BrenmoorGames::NimbraModule::AdmostRemoteConfigService::UseSdk(sdks.admostRemoteConfig);
    // Adjust is given the messaging and attribution SDKs together with its own, so the three
    // change in one call.
    BrenmoorGames::TallioModule::AdjustAnalyticsService::UseSdk(sdks.adjust, sdks.firebaseMessaging, sdks.admostAttribution);
    BrenmoorGames::TallioModule::FirebaseAnalyticsService::UseSdk(sdks.firebaseAnalytics);
    AppInitialize::UseFacebook(sdks.facebook);
    BrenmoorGames::ConsentModule::DataUsageConsentManager::UseSdk(sdks.consentManagement);
    BrenmoorGames::RatovaModule::Ratova::UseSdk(sdks.review);
    BrenmoorGames::TovaloModule::ApplovinMediationService::UseSdk(sdks.mediation);
    BrenmoorGames::NotaraModule::Notara::UseService(sdks.notifications);
}

/// Links the modules that reach each other through the app; false unlinks them, so a later
/// boot in the same process (a test, another run) waits on nothing of this one.
void LinkModules(bool linked) {
    // Function-local statics are built on the first call and last until the process ends, so the
    // addresses given to the modules stay valid after this AppServices is gone.
    static PrivacyPopupLink privacyPopup;
    static NotificationTapAnalytics tapAnalytics;
    static NotaraLink notara;
    BrenmoorGames::ConsentModule::DataUsageConsentManager::UsePrivacyPopup(linked ? &privacyPopup : nullptr);
    BrenmoorGames::NotaraModule::Notara::UseTapAnalytics(linked ? &tapAnalytics : nullptr);
    BrenmoorGames::TallioModule::AdjustAnalyticsService::UseNotifications(linked ? &notara : nullptr);
}
}  // namespace

// The delegated constructor runs to its end first, with null SDKs, so links and hooks are already
// in place here. The second HandOver then replaces the nulls before any hook has been run. If this
// body throws, the destructor still runs, as the delegated constructor has completed.
AppServices::AppServices(engine::PlayerPrefs& prefs, const outside::OutsideProfiles& profiles)
    : AppServices(OutsideSdks{}) {
    substitutes_ = std::make_unique<DevOutsideSdks>(prefs, profiles);
    // These pointers come from substitutes_, which is kept for the whole life of this object.
    sdks_ = substitutes_->sdks();
    HandOver(sdks_);
    // A driven clock keeps the substitutes' answers on the engine's real time, frame by frame.
    if (substitutes_->clock().driven() && engine::World::HasCurrent()) {
        engine::World& world = engine::World::Current();
        // Registered under this, the key by which the destructor removes it. The hook holds this
        // and a reference to the world, so it must not outlast either.
        world.AddFrameHook(engine::FramePhase::BeforeUpdate, this,
                           [this, &world] { substitutes_->clock().Advance(world.clock.unscaledTime()); });
    }
    // A world that becomes current later is not picked up, so create it before this constructor
    // runs if the substitutes are to play ads in it.
    if (engine::World::HasCurrent()) substitutes_->PlayAdsIn(engine::World::Current());
}

// Does nothing when the SDKs were handed in from outside, as there are no substitutes then.
void AppServices::ShowOutsideDialogsIn(engine::World* world) {
    if (substitutes_) substitutes_->ShowDialogsIn(world);
}

bool AppServices::OpenFromNotification(int id) {
    // Returns false without substitutes; the check also guards the call behind it.
    return substitutes_ && substitutes_->notifications().OpenFromNotification(id);
}

// Adding a hook only stores it, so no Inject listed below runs during construction. sdks_ keeps
// copies of the pointers, not the SDKs themselves.
AppServices::AppServices(OutsideSdks sdks) : sdks_(sdks) {
    HandOver(sdks_);
    LinkModules(true);
    // The SDK modules add their hooks here, in the order they must run, as they join the app.
    BrenmoorGames::Toolkin::AddRuntimeStartupHooks(hooks_);
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Globra", [] { BrenmoorGames::Localization::Globra::InjectDefault(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "DataUsageConsentManager",
               [] { BrenmoorGames::ConsentModule::DataUsageConsentManager::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "ItemDatabase",
               [] { BrenmoorGames::HoardlyModule::ItemDatabase::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Hoardly", [] { BrenmoorGames::HoardlyModule::Hoardly::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "PrivacyPolicy",
               [] { BrenmoorGames::PrivacyPolicyPopup::PrivacyPolicy::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Gatlor", [] { BrenmoorGames::GatlorModule::Gatlor::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Ratova", [] { BrenmoorGames::RatovaModule::Ratova::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Notara", [] { BrenmoorGames::NotaraModule::Notara::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Heralda", [] { BrenmoorGames::HeraldaModule::Heralda::Inject(); });
    // Both remote config services belong to the earlier phase, while Nimbra itself is injected in
    // the later one.
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "FirebaseRemoteConfigService",
               [] { BrenmoorGames::NimbraModule::FirebaseRemoteConfigService::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "AdmostRemoteConfigService",
               [] { BrenmoorGames::NimbraModule::AdmostRemoteConfigService::Inject(); });
    {
        using namespace BrenmoorGames::TallioModule;
        // Tallio is registered ahead of the analytics services that follow it; keep new services
        // below this line.
        hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Tallio", [] { Tallio::Inject(); });
        hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "AdjustAnalyticsService", [] { AdjustAnalyticsService::Inject(); });
        hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "FirebaseAnalyticsService", [] { FirebaseAnalyticsService::Inject(); });
        hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "AdmostAnalyticsService", [] { AdmostAnalyticsService::Inject(); });
        hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "NullEngineAnalyticsService", [] { NullEngineAnalyticsService::Inject(); });
        hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "NullGameAnalyticsService", [] { NullGameAnalyticsService::Inject(); });
        hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "NullFacebookAnalyticsService",
                   [] { NullFacebookAnalyticsService::Inject(); });
    }
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "ApplovinMediationService",
               [] { BrenmoorGames::TovaloModule::ApplovinMediationService::Inject(); });
    // Follows its mediation service, so the service has been injected by the time the ad module
    // is.
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Tovalo", [] { BrenmoorGames::TovaloModule::Tovalo::Inject(); });
    // The bridges start once the first scene is up, as the engine runs their hooks.
    using namespace BrenmoorGames::Toolkin;
    hooks_.Add(StartupPhase::AfterFirstSceneLoad, "BGFirebaseBridge", [] { BGFirebaseBridge::Inject(); });
    hooks_.Add(StartupPhase::AfterFirstSceneLoad, "BGAdmostBridge", [] { BGAdmostBridge::Inject(); });
    hooks_.Add(StartupPhase::AfterFirstSceneLoad, "BGEngineBridge", [] { BGEngineBridge::Inject(); });
    // Last in the later phase, so the bridges above and the remote config services from the
    // earlier phase come before it.
    hooks_.Add(StartupPhase::AfterFirstSceneLoad, "Nimbra", [] { BrenmoorGames::NimbraModule::Nimbra::Inject(); });
}

// The frame hook exists only with substitutes, and it captures this, so it has to be removed
// before the object goes.
AppServices::~AppServices() {
    if (substitutes_ && engine::World::HasCurrent()) engine::World::Current().RemoveFrameHooks(this);
    // Members are destroyed after this body, so the users have been given null before substitutes_
    // and its SDKs disappear.
    HandOver({});
    LinkModules(false);
}

// Call this before the first scene loads and AfterFirstSceneLoad once it is up; the boot started
// by the scene reaches the modules through their instances.
void AppServices::BeforeFirstSceneLoad() { hooks_.Run(StartupPhase::BeforeFirstSceneLoad); }
void AppServices::AfterFirstSceneLoad() { hooks_.Run(StartupPhase::AfterFirstSceneLoad); }

}  // namespace app
