#pragma once
// The unit banners of one mediation SDK by trimmed ad unit id: asking twice for an id gives
// the same unit, so the fast, default and multi banners share state.
#include <map>
#include <memory>
#include <string>

#include "sdk/ads/units/UnitBannerAd.h"

namespace BrenmoorGames::TovaloModule {

class UnitBannerRegistry {
public:
    UnitBannerRegistry(MediationSdk& sdk, Utilities::ILog& log, const ApplovinMediationServiceConfig& config)
        : sdk_(sdk), log_(log), config_(config) {}

    /// The unit of `id` (trimmed), made on first request.
    UnitBannerAd& New(const std::string& id);
    std::size_t Size() const { return units_.size(); }

private:
    MediationSdk& sdk_;
    Utilities::ILog& log_;
    const ApplovinMediationServiceConfig& config_;
    std::map<std::string, std::unique_ptr<UnitBannerAd>> units_;
};

}  // namespace BrenmoorGames::TovaloModule
