#pragma once
// One banner ad unit of the mediation SDK. Creating the view starts its load; from then on the
// SDK refreshes it by itself and every refresh reports a fill (and a payment when shown).
// Everyone who asks UnitBannerRegistry for one id shares one unit and its state.
#include <string>

#include "sdk/ads/mediation/ApplovinMediationServiceConfig.h"
#include "sdk/ads/units/AdViewUnit.h"

namespace BrenmoorGames::TovaloModule {

class UnitBannerAd final : public AdViewUnit {
public:
    static constexpr const char* kPrefix = "[UNITBANNERAD] ";

    /// `config` is the service's shared configuration; it outlives the unit.
    UnitBannerAd(MediationSdk& sdk, Utilities::ILog& log, const ApplovinMediationServiceConfig& config,
                 const std::string& bannerUnitId);

    const std::string& BannerUnitId() const { return AdUnitId(); }
    void Initialize() override;

private:
    void StartLoad() override;
    void LogCallback(Callback callback, const std::string& detail) override;
    void LogOperation(Operation operation) override;
    void Create();

    const ApplovinMediationServiceConfig& config_;
};

}  // namespace BrenmoorGames::TovaloModule
