#pragma once
// The Tallio service for the Admost SDK: it tells whether the Admost bridge started the SDK
// within the shared start-up time-out. Custom events are not supported.
#include <memory>
#include <string>

#include "engine/core/AliveToken.h"
#include "sdk/analytics/IAdmostAnalyticsService.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/core/lifecycle/Service.h"

namespace BrenmoorGames::TallioModule {

class AdmostAnalyticsService final
    : public Toolkin::Service<AdmostAnalyticsService, Tallio, TallioConfig, TallioDebugger>,
      public IAdmostAnalyticsService {
    using Base = Toolkin::Service<AdmostAnalyticsService, Tallio, TallioConfig, TallioDebugger>;

public:
    static constexpr const char* kTag = "Tallio-Admost";

    Utilities::ILog& Logger() override;
    void RegisterToModule() override;

    void Initialize() override { Base::Initialize(); }
    bool Ready() const override { return Base::Ready(); }
    void WhenReady(ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }
    void SendCustom(const std::string& eventName, const AnalyticsParameters& parameters = {}) override;

protected:
    void OnInitialize(SetResult setResult) override;

private:
    friend Base;
    AdmostAnalyticsService() = default;

    void OnTimeout();
    void StopListening();

    SetResult _resultCallback;
    engine::AliveToken alive_;
};

}  // namespace BrenmoorGames::TallioModule
