#pragma once
// The Tallio service for Firebase Analytics: custom events with typed parameters and the
// ad-impression event. Once the Firebase bridge is ready it enables collection and, after
// the Adjust service has started, sets the Adjust device id as Firebase's user id. Sends
// are tried at once in every state; only one that throws waits for a successful start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AliveToken.h"
#include "sdk/analytics/IFirebaseAnalyticsService.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/analytics/outside/FirebaseAnalyticsSdk.h"
#include "sdk/core/lifecycle/Service.h"

namespace BrenmoorGames::TallioModule {

class FirebaseAnalyticsService final
    : public Toolkin::Service<FirebaseAnalyticsService, Tallio, TallioConfig, TallioDebugger>,
      public IFirebaseAnalyticsService {
    using Base = Toolkin::Service<FirebaseAnalyticsService, Tallio, TallioConfig, TallioDebugger>;

public:
    static constexpr const char* kTag = "Tallio-Firebase";

    /// The SDK the service talks to; the app sets it before the hooks run. Not owned.
    static void UseSdk(FirebaseAnalyticsSdk* sdk) { sdk_ = sdk; }

    /// Parameters as Firebase takes them, and the "[name, value]" lines of those sent.
    struct ConvertedParameters {
        std::vector<AnalyticsParameter> parameters;
        std::string text;
    };
    /// Unsupported types are left out with an error line; equal parameters are sent once.
    ConvertedParameters Convert(const AnalyticsParameters& parameters);

    Utilities::ILog& Logger() override;
    void RegisterToModule() override;

    void Initialize() override { Base::Initialize(); }
    bool Ready() const override { return Base::Ready(); }
    void WhenReady(ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }

    void SendCustom(const std::string& eventName, const AnalyticsParameters& parameters = {}) override;
    void SendAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                          const std::string& adFormat, const std::string& sdkSource, const std::string& currency,
                          const AnalyticsParameters& extraParameters = {}) override;

protected:
    void OnInitialize(SetResult setResult) override;

private:
    friend Base;
    FirebaseAnalyticsService() = default;

    void OnBridgeReady(Toolkin::InitializationResult result);
    void OnTimeout();
    void StopListening();
    /// Throws while Firebase Analytics is not part of the app.
    FirebaseAnalyticsSdk& Sdk();
    void SendCustomNow(const std::string& eventName, const AnalyticsParameters& parameters);
    void SendAdImpressionNow(double revenue, const std::string& networkName, const std::string& adUnitId,
                             const std::string& adFormat, const std::string& sdkSource, const std::string& currency,
                             const AnalyticsParameters& extraParameters);

    SetResult _resultCallback;
    engine::AliveToken alive_;

    static inline FirebaseAnalyticsSdk* sdk_ = nullptr;
};

}  // namespace BrenmoorGames::TallioModule
