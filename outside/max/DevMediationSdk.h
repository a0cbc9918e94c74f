#pragma once
// The mediation SDK's substitute. Start-up is complete: initialization answers the
// profile's success flag, consent-dialog state and country code after its latency, on the
// substitute's thread. No ad network is behind it yet, so every load answers "no fill".
#include <mutex>
#include <optional>
#include <string>

#include "outside/common/HandlerList.h"
#include "outside/common/Latency.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "sdk/ads/outside/MediationSdk.h"

namespace outside {

class DevMediationSdk final : public BrenmoorGames::TovaloModule::MediationSdk {
public:
    static constexpr const char* kSdk = "Max";
    static constexpr const char* kTag = "Outside-Max";

    struct Profile {
        Latency latency{0.8, 0.4};
        bool initSuccess = true;
        BrenmoorGames::TovaloModule::ConsentDialogState consentDialogState =
            BrenmoorGames::TovaloModule::ConsentDialogState::DoesNotApply;
        std::string countryCode = "US";
        /// Points per pixel of the device.
        float screenDensity = 2.625f;
        /// How long a load takes to answer.
        Latency loadLatency{0.5, 0.5};

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("initSuccess", initSuccess);
            v.Field("consentDialogState", consentDialogState);
            v.Field("countryCode", countryCode);
            v.Field("screenDensity", screenDensity);
            v.Field("loadLatency", loadLatency);
        }
    };

    explicit DevMediationSdk(const OutsideProfiles& profiles);
    DevMediationSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());

    BrenmoorGames::Toolkin::SubscriptionId SubscribeSdkInitialized(
        std::function<void(const BrenmoorGames::TovaloModule::SdkConfiguration&)> onInitialized) override;
    BrenmoorGames::Toolkin::SubscriptionId Subscribe(BrenmoorGames::TovaloModule::FullScreenFormat format,
                                                     FullScreenCallbacks callbacks) override;
    BrenmoorGames::Toolkin::SubscriptionId Subscribe(BrenmoorGames::TovaloModule::AdViewFormat format,
                                                     AdViewCallbacks callbacks) override;
    void Unsubscribe(BrenmoorGames::Toolkin::SubscriptionId id) override;

    void SetVerboseLogging(bool enabled) override;
    void SetSdkKey(std::string sdkKey) override;
    void SetUserId(std::string userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    BrenmoorGames::TovaloModule::SdkConfiguration GetSdkConfiguration() const override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void SetMuted(bool muted) override;
    void SetCreativeDebuggerEnabled(bool enabled) override;
    void SetHasUserConsent(bool hasConsent) override;
    void ShowMediationDebugger() override;

    void Load(BrenmoorGames::TovaloModule::FullScreenFormat format, const std::string& adUnitId) override;
    bool IsReady(BrenmoorGames::TovaloModule::FullScreenFormat format, const std::string& adUnitId) const override;
    void Show(BrenmoorGames::TovaloModule::FullScreenFormat format, const std::string& adUnitId,
              std::optional<std::string> placement, std::string customData) override;

    void CreateBanner(const std::string& adUnitId, BrenmoorGames::TovaloModule::AdViewPosition position) override;
    void CreateBanner(const std::string& adUnitId, float x, float y) override;
    void CreateMrec(const std::string& adUnitId, BrenmoorGames::TovaloModule::AdViewPosition position) override;
    void SetWidth(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                  float widthPoints) override;
    void SetExtraParameter(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                           std::string key, std::string value) override;
    void SetBackgroundColor(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                            engine::Color color) override;
    void SetCustomData(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                       std::string customData) override;
    void SetPlacement(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                      std::optional<std::string> placement) override;
    void Show(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId) override;
    void Hide(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId) override;
    void Destroy(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId) override;
    float ScreenDensity() const override { return profile_.screenDensity; }
    float AdaptiveBannerHeight(float widthPoints) const override;

    /// How often the mediation debugger was opened (the window shows nothing of it yet).
    int mediationDebuggerShows() const;

private:
    HandlerList<FullScreenCallbacks>& ListOf(BrenmoorGames::TovaloModule::FullScreenFormat format);
    HandlerList<AdViewCallbacks>& ListOf(BrenmoorGames::TovaloModule::AdViewFormat format);
    /// The load of an ad view answers "no fill" after the load latency.
    void LoadAdView(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId);

    Profile profile_;
    SdkRandom random_;
    HandlerList<std::function<void(const BrenmoorGames::TovaloModule::SdkConfiguration&)>> initializedHandlers_;
    HandlerList<FullScreenCallbacks> fullScreenHandlers_[3];
    HandlerList<AdViewCallbacks> adViewHandlers_[2];

    mutable std::mutex mutex_;
    bool initializing_ = false;
    bool initialized_ = false;
    int debuggerShows_ = 0;
    SdkWorker worker_;  // last: it stops before the rest goes
};

}  // namespace outside
