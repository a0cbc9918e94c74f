#pragma once
// Settles once per launch under which privacy regime the player falls (a geolocation request
// with a 7-second time-out) and whether the player has answered the consent question (the
// consent-management SDK's dialog, or the game's own prompt once). Every later module reads
// the settled state. All of it lives on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/ComponentRegistry.h"
#include "engine/time/Routine.h"
#include "sdk/consent/ConsentTypes.h"
#include "sdk/consent/DataUsageConsentConfig.h"
#include "sdk/consent/DataUsageConsentDebugger.h"
#include "sdk/consent/IPrivacyPopup.h"
#include "sdk/consent/outside/ConsentManagementSdk.h"
#include "sdk/core/lifecycle/Module.h"

namespace engine {
struct WebResponse;
}

namespace BrenmoorGames::ConsentModule {

class DataUsageConsentManager final
    : public Toolkin::Module<DataUsageConsentManager, DataUsageConsentConfig, DataUsageConsentDebugger> {
public:
    using Area = DataUsageConsentConfig::Area;
    using CmpAnalyticsValue = std::variant<std::string, bool>;
    using CmpAnalyticsMap = std::map<std::string, CmpAnalyticsValue>;

    static constexpr const char* kTag = "DataUsageConsentManager";
    static constexpr const char* kTimeoutContext = "DataUsageConsentManager";
    static constexpr float kGeolocationTimeoutSeconds = 7;
    static constexpr const char* kUserConsentKey = "userConsent";
    static constexpr const char* kCmpRequiredKey = "isCmpRequired";
    /// A geolocation reply is a few hundred bytes; anything far larger is refused unread.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    Utilities::ILog& Logger() override;

    /// The outside SDK and the privacy popup of this run; null where the app has none. Not owned.
    static void UseSdk(ConsentManagementSdk* sdk) { sdk_ = sdk; }
    static void UsePrivacyPopup(IPrivacyPopup* popup) { privacyPopup_ = popup; }
    static IPrivacyPopup* PrivacyPopup() { return privacyPopup_; }

    /// The "userConsent" preference; a stored number outside the enumeration reads as Unknown.
    static UserResponse UserConsent();
    static void SetUserConsentValue(UserResponse response);  // the plain write, silent
    /// Writes UserConsent and logs it.
    static void SetUserConsent(UserResponse response);

    static bool IsGDPRRequired() { return Instance().area_ == Area::EuropeEconomicArea; }
    static bool IsCCPARequired() { return Instance().area_ == Area::California; }
    static Area CurrentArea() { return Instance().area_; }
    /// The SDK once required consent and this launch is in the EEA.
    static bool IsCmpEverRequired();
    static void SetIsCmpEverRequired(bool required);
    static bool GDPRFailure() { return Instance().gdprFailure_; }
    static UserAdTrackingState UserAdTracking() { return Instance().userAdTracking_; }
    /// Unset until the first consent-SDK response.
    static const std::optional<CmpAnalyticsMap>& CmpAnalytics() { return Instance().cmpAnalytics_; }
    static void SetCmpAnalytics(std::optional<CmpAnalyticsMap> analytics) { Instance().cmpAnalytics_ = std::move(analytics); }

    /// In the popup when InGamePopUp is set and the privacy-policy module is ready; otherwise
    /// the configured address goes to the platform's open-URL call.
    static void OpenPrivacyPolicy();
    static void OpenTermsAndConditions();
    /// Shows the SDK's second layer when IsCmpEverRequired; returns IsCmpEverRequired.
    static bool ShowConsentFormInSettings();
    static void ShowGranularConsentForm();

protected:
    void OnInject() override;
    void OnInitialize(SetResult setResult) override;

private:
    friend class Toolkin::Module<DataUsageConsentManager, DataUsageConsentConfig, DataUsageConsentDebugger>;
    DataUsageConsentManager() = default;
    ~DataUsageConsentManager() override;

    void ContinueInitialization();

    void FetchGDPRStatus();
    void OnDownloadStringCompleted(const engine::WebResponse& response, DataUsageConsentConfig::EEAUrl endpoint);
    void OnTimeout();
    void StopGeolocationListeners();
    void EndFetchGDPRRoutineWithFailure(const std::string& reason);

    void ConfigureUserMessagingPlatform();
    void ShowConsentForm();
    void OnFirstLayerDismissed(const std::optional<CmpUserResponse>& response);
    static void ApplyConsent(const std::optional<CmpUserResponse>& response, const std::string& tag);

    void RegularConsentCycle();
    void AuthorizationTrackingCycle(std::function<void()> continuation);
    engine::Routine ContinueWithUserResponse(std::function<void()> onDismissed);
    /// Shows the prompt; false (after logging why) when it cannot be made.
    bool OpenPrompt(const DataUsageConsentConfig& config, std::function<void()> onDismissed);
    void EndInitialization();

    static void OpenDocument(const std::string& url, void (IPrivacyPopup::*show)());

    static inline ConsentManagementSdk* sdk_ = nullptr;
    static inline IPrivacyPopup* privacyPopup_ = nullptr;

    SetResult setResult_;
    Area area_ = Area::Safe;
    bool gdprFailure_ = false;
    bool waitingForTrackingAuthorization_ = true;
    UserAdTrackingState userAdTracking_ = UserAdTrackingState::Unknown;
    std::optional<CmpAnalyticsMap> cmpAnalytics_;
    // Bumped when the geolocation handlers are unsubscribed: an older completion is ignored.
    std::uint64_t geolocationRequest_ = 0;
    bool listeningForTimeout_ = false;
    engine::OwnedComponentTypes componentTypes_;  // the prompt's views, while the module lives
};

}  // namespace BrenmoorGames::ConsentModule
