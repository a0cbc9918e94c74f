#include "app/AppServices.h"

#include "app/AppInitialize.h"
#include "engine/core/World.h"
#include "sdk/consent/DataUsageConsentManager.h"
#include "sdk/crosspromo/Heralda.h"
#include "sdk/core/bridges/BGAdmostBridge.h"
#include "sdk/core/bridges/BGEngineBridge.h"
#include "sdk/core/bridges/BGFirebaseBridge.h"
#include "sdk/inventory/Hoardly.h"
#include "sdk/inventory/ItemDatabase.h"
#include "sdk/localization/Globra.h"
#include "sdk/privacy/PrivacyPolicy.h"
#include "sdk/remoteconfig/AdmostRemoteConfigService.h"
#include "sdk/remoteconfig/FirebaseRemoteConfigService.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/core/runtime/AdIdUtility.h"
#include "sdk/core/runtime/RuntimeStartup.h"

namespace app {
namespace {
using BrenmoorGames::Toolkin::StartupPhase;

// The privacy popup as the consent manager opens it, when InGamePopUp is set.
class PrivacyPopupLink final : public BrenmoorGames::ConsentModule::IPrivacyPopup {
    using PrivacyPolicy = BrenmoorGames::PrivacyPolicyPopup::PrivacyPolicy;

public:
    void WhenReady(ReadyCallback callback) override { PrivacyPolicy::Instance().WhenReady(std::move(callback)); }
    void Initialize() override { PrivacyPolicy::Instance().Initialize(); }
    bool Ready() const override { return PrivacyPolicy::Instance().Ready(); }
    void ShowPrivacyPopup() override { PrivacyPolicy::ShowPrivacyPopup(); }
    void ShowTermsAndConditions() override { PrivacyPolicy::ShowTermsAndConditions(); }
};

/// Gives each SDK-side user its outside SDK; null clears them all.
void HandOver(const OutsideSdks& sdks) {
    using namespace BrenmoorGames::Toolkin;
    AdIdUtility::SetSource(sdks.advertisingIds);
    BGFirebaseBridge::UseSdk(sdks.firebaseApp, sdks.crashReporting);
    BGAdmostBridge::UseSdk(sdks.admost);
    BGEngineBridge::UseSdk(sdks.engineServices);
    BrenmoorGames::NimbraModule::FirebaseRemoteConfigService::UseSdk(sdks.firebaseRemoteConfig);
    BrenmoorGames::NimbraModule::AdmostRemoteConfigService::UseSdk(sdks.admostRemoteConfig);
    AppInitialize::UseFacebook(sdks.facebook);
    BrenmoorGames::ConsentModule::DataUsageConsentManager::UseSdk(sdks.consentManagement);
    static PrivacyPopupLink privacyPopup;
    BrenmoorGames::ConsentModule::DataUsageConsentManager::UsePrivacyPopup(&privacyPopup);
}
}  // namespace

AppServices::AppServices(engine::PlayerPrefs& prefs, const outside::OutsideProfiles& profiles)
    : AppServices(OutsideSdks{}) {
    substitutes_ = std::make_unique<DevOutsideSdks>(prefs, profiles);
    sdks_ = substitutes_->sdks();
    HandOver(sdks_);
    // A driven clock keeps the substitutes' answers on the engine's real time, frame by frame.
    if (substitutes_->clock().driven() && engine::World::HasCurrent()) {
        engine::World& world = engine::World::Current();
        world.AddFrameHook(engine::FramePhase::BeforeUpdate, this,
                           [this, &world] { substitutes_->clock().Advance(world.clock.unscaledTime()); });
    }
}

void AppServices::ShowOutsideDialogsIn(engine::World* world) {
    if (substitutes_) substitutes_->ShowDialogsIn(world);
}

AppServices::AppServices(OutsideSdks sdks) : sdks_(sdks) {
    HandOver(sdks_);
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
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Heralda", [] { BrenmoorGames::HeraldaModule::Heralda::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "FirebaseRemoteConfigService",
               [] { BrenmoorGames::NimbraModule::FirebaseRemoteConfigService::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "AdmostRemoteConfigService",
               [] { BrenmoorGames::NimbraModule::AdmostRemoteConfigService::Inject(); });
    // The bridges start once the first scene is up, as the engine runs their hooks.
    using namespace BrenmoorGames::Toolkin;
    hooks_.Add(StartupPhase::AfterFirstSceneLoad, "BGFirebaseBridge", [] { BGFirebaseBridge::Inject(); });
    hooks_.Add(StartupPhase::AfterFirstSceneLoad, "BGAdmostBridge", [] { BGAdmostBridge::Inject(); });
    hooks_.Add(StartupPhase::AfterFirstSceneLoad, "BGEngineBridge", [] { BGEngineBridge::Inject(); });
    hooks_.Add(StartupPhase::AfterFirstSceneLoad, "Nimbra", [] { BrenmoorGames::NimbraModule::Nimbra::Inject(); });
}

AppServices::~AppServices() {
    if (substitutes_ && engine::World::HasCurrent()) engine::World::Current().RemoveFrameHooks(this);
    HandOver({});
}

void AppServices::BeforeFirstSceneLoad() { hooks_.Run(StartupPhase::BeforeFirstSceneLoad); }
void AppServices::AfterFirstSceneLoad() { hooks_.Run(StartupPhase::AfterFirstSceneLoad); }

}  // namespace app
