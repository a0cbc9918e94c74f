#pragma once
// The outside SDKs of one run, as the SDK side sees them: the development substitutes, or
// scripted doubles a test puts in their place.
namespace BrenmoorGames::Toolkin {
class AdmostSdk;
class CrashReportingSdk;
class EngineServicesSdk;
class FacebookSdk;
class FirebaseAppSdk;
class IAdvertisingIdSource;
}  // namespace BrenmoorGames::Toolkin
namespace BrenmoorGames::NimbraModule {
class AdmostRemoteConfigSdk;
class FirebaseRemoteConfigSdk;
}  // namespace BrenmoorGames::NimbraModule
namespace BrenmoorGames::TallioModule {
class AdjustSdk;
class AdmostAttributionSdk;
class FirebaseAnalyticsSdk;
class FirebaseMessagingSdk;
}  // namespace BrenmoorGames::TallioModule
namespace BrenmoorGames::TovaloModule {
class MediationSdk;
}
namespace BrenmoorGames::ConsentModule {
class ConsentManagementSdk;
}
namespace BrenmoorGames::RatovaModule {
class ReviewSdk;
}
namespace BrenmoorGames::NotaraModule {
class NotificationService;
}

namespace app {

/// Not owned; null where a test leaves an SDK out.
struct OutsideSdks {
    BrenmoorGames::Toolkin::FirebaseAppSdk* firebaseApp = nullptr;
    BrenmoorGames::Toolkin::CrashReportingSdk* crashReporting = nullptr;
    BrenmoorGames::NimbraModule::FirebaseRemoteConfigSdk* firebaseRemoteConfig = nullptr;
    BrenmoorGames::TallioModule::FirebaseAnalyticsSdk* firebaseAnalytics = nullptr;
    BrenmoorGames::TallioModule::FirebaseMessagingSdk* firebaseMessaging = nullptr;
    BrenmoorGames::Toolkin::AdmostSdk* admost = nullptr;
    BrenmoorGames::NimbraModule::AdmostRemoteConfigSdk* admostRemoteConfig = nullptr;
    BrenmoorGames::TallioModule::AdmostAttributionSdk* admostAttribution = nullptr;
    BrenmoorGames::TallioModule::AdjustSdk* adjust = nullptr;
    BrenmoorGames::TovaloModule::MediationSdk* mediation = nullptr;
    BrenmoorGames::Toolkin::IAdvertisingIdSource* advertisingIds = nullptr;
    BrenmoorGames::Toolkin::FacebookSdk* facebook = nullptr;
    BrenmoorGames::Toolkin::EngineServicesSdk* engineServices = nullptr;
    BrenmoorGames::ConsentModule::ConsentManagementSdk* consentManagement = nullptr;
    BrenmoorGames::RatovaModule::ReviewSdk* review = nullptr;
    BrenmoorGames::NotaraModule::NotificationService* notifications = nullptr;
};

}  // namespace app
