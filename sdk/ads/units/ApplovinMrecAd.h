#pragma once
// The MREC unit of the mediation SDK: a medium rectangle created in the middle of the screen,
// refreshed by the SDK once loaded. The configuration has one MREC unit, so callbacks are not
// told apart by unit.
#include <string>

#include "sdk/ads/units/AdViewUnit.h"

namespace BrenmoorGames::TovaloModule {

class ApplovinMrecAd final : public AdViewUnit {
public:
    ApplovinMrecAd(MediationSdk& sdk, Utilities::ILog& log, const std::string& mrecUnitId);

    void Initialize() override;

private:
    void StartLoad() override;
    void LogCallback(Callback callback, const std::string& detail) override;
};

}  // namespace BrenmoorGames::TovaloModule
