#pragma once
#include "app/OutsideSdks.h"
#include "outside/adjust/DevAdjust.h"
#include "outside/adjust/DevAdvertisingIdSource.h"
#include "outside/admost/DevAdmost.h"
#include "outside/cmp/DevConsentManagementSdk.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/engineservices/DevEngineServices.h"
#include "outside/eventlog/EventLog.h"
#include "outside/facebook/DevFacebook.h"
#include "outside/firebase/DevFirebase.h"
#include "outside/max/DevMediationSdk.h"
#include "outside/review/DevReviewSdk.h"
#include "outside/notifications/DevNotificationService.h"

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
    /// The substitutes with their own UI (the consent and permission dialogs, the review sheet,
    /// the test ads) draw it in `world`
    /// for a player at the window; null: headless.
    void ShowDialogsIn(engine::World* world);
    /// Headless, the test ads still play over the game in `world` and close themselves when they
    /// have run (or on a scripted key), so runs and screenshots see them. `world` must outlive this.
    void PlayAdsIn(engine::World& world);
    /// The clock their latencies run on.
    outside::OutsideClock& clock() { return *clock_; }

    /// The local event log of the data folder; null when the run keeps no data folder.
    outside::EventLog* eventLog() { return eventLog_.get(); }
    outside::DevFirebase& firebase() { return firebase_; }
    outside::DevAdjust& adjust() { return adjust_; }
    outside::DevAdmost& admost() { return admost_; }
    outside::DevMediationSdk& mediation() { return mediation_; }
    outside::DevAdvertisingIdSource& advertisingIds() { return advertisingIds_; }
    outside::DevFacebook& facebook() { return facebook_; }
    outside::DevEngineServices& engineServices() { return engineServices_; }
    outside::DevConsentManagementSdk& consentManagement() { return consentManagement_; }
    outside::DevReviewSdk& review() { return review_; }
    outside::DevNotificationService& notifications() { return notifications_; }

private:
    std::shared_ptr<outside::OutsideClock> clock_;
    std::unique_ptr<outside::EventLog> eventLog_;  // before the substitutes that write to it
    engine::World* headlessAdsWorld_ = nullptr;
    outside::DevFirebase firebase_;
    outside::DevAdjust adjust_;
    outside::DevAdmost admost_;
    outside::DevMediationSdk mediation_;
    outside::DevAdvertisingIdSource advertisingIds_;
    outside::DevFacebook facebook_;
    outside::DevEngineServices engineServices_;
    outside::DevConsentManagementSdk consentManagement_;
    outside::DevReviewSdk review_;
    outside::DevNotificationService notifications_;
};

}  // namespace app
