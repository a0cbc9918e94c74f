#pragma once
#include "app/OutsideSdks.h"
#include "outside/adjust/DevAdvertisingIdSource.h"
#include "outside/admost/DevAdmost.h"
#include "outside/cmp/DevConsentManagementSdk.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/engineservices/DevEngineServices.h"
#include "outside/facebook/DevFacebook.h"
#include "outside/firebase/DevFirebase.h"
#include "outside/max/DevMediationSdk.h"

namespace engine {
class PlayerPrefs;
class World;
}

namespace app {

/// The development substitutes of every outside SDK, made from their profiles.
class DevOutsideSdks {
public:
    /// Throws outside::ProfileError naming the file of a bad profile. `prefs` must outlive it.
    DevOutsideSdks(engine::PlayerPrefs& prefs, const outside::OutsideProfiles& profiles);
    DevOutsideSdks(const DevOutsideSdks&) = delete;
    DevOutsideSdks& operator=(const DevOutsideSdks&) = delete;

    OutsideSdks sdks();
    /// The substitutes with their own UI (the consent dialog, the test ads) draw it in `world`
    /// for a player at the window; null: headless.
    void ShowDialogsIn(engine::World* world);
    /// Headless, the test ads still play over the game in `world` and close themselves when they
    /// have run (or on a scripted key), so runs and screenshots see them. `world` must outlive this.
    void PlayAdsIn(engine::World& world);
    /// The clock their latencies run on.
    outside::OutsideClock& clock() { return *clock_; }

    outside::DevFirebase& firebase() { return firebase_; }
    outside::DevAdmost& admost() { return admost_; }
    outside::DevMediationSdk& mediation() { return mediation_; }
    outside::DevAdvertisingIdSource& advertisingIds() { return advertisingIds_; }
    outside::DevFacebook& facebook() { return facebook_; }
    outside::DevEngineServices& engineServices() { return engineServices_; }
    outside::DevConsentManagementSdk& consentManagement() { return consentManagement_; }

private:
    std::shared_ptr<outside::OutsideClock> clock_;
    engine::World* headlessAdsWorld_ = nullptr;
    outside::DevFirebase firebase_;
    outside::DevAdmost admost_;
    outside::DevMediationSdk mediation_;
    outside::DevAdvertisingIdSource advertisingIds_;
    outside::DevFacebook facebook_;
    outside::DevEngineServices engineServices_;
    outside::DevConsentManagementSdk consentManagement_;
};

}  // namespace app
