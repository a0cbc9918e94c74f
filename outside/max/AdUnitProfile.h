#pragma once
#include <string>
#include <vector>

#include "outside/common/Latency.h"

namespace outside {

/// How the substitute's networks answer for one ad unit: whether and how fast a load fills,
/// what the impression earns, and how long a loaded ad stays good.
struct AdUnitProfile {
    /// Chance from 0 to 1 that a load fills.
    double fillRate = 1;
    Latency loadLatency{0.5, 0.5};
    /// eCPM drawn per fill, in `currency` per thousand impressions.
    double ecpmMin = 2;
    double ecpmMax = 12;
    std::string currency = "USD";
    /// The SDK reports revenue in US dollars; this converts `currency` to them.
    double usdPerCurrencyUnit = 1;
    /// One is drawn per fill.
    std::vector<std::string> networks{"AppLovin"};
    /// The code of a load that does not fill (204 no fill, -5001 load failed, -1000 network error…).
    int noFillErrorCode = 204;
    /// Chance from 0 to 1 that a show of a loaded ad fails; the ad is used up then too.
    double displayFailureRate = 0;
    int displayFailureErrorCode = -4205;
    /// How long the test ad plays before it can be closed (full screen).
    double viewSeconds = 5;
    /// A loaded ad that is not shown within this time is gone.
    double expirySeconds = 4 * 60 * 60;
    /// Banners and MRECs load a new creative this often while shown.
    double refreshSeconds = 30;

    template <class V>
    void Describe(V& v) {
        v.Field("fillRate", fillRate);
        v.Field("loadLatency", loadLatency);
        v.Field("ecpmMin", ecpmMin);
        v.Field("ecpmMax", ecpmMax);
        v.Field("currency", currency);
        v.Field("usdPerCurrencyUnit", usdPerCurrencyUnit);
        v.Field("networks", networks);
        v.Field("noFillErrorCode", noFillErrorCode);
        v.Field("displayFailureRate", displayFailureRate);
        v.Field("displayFailureErrorCode", displayFailureErrorCode);
        v.Field("viewSeconds", viewSeconds);
        v.Field("expirySeconds", expirySeconds);
        v.Field("refreshSeconds", refreshSeconds);
    }

    /// What is wrong with the values, one line each; empty when they can be used.
    std::vector<std::string> Problems() const;
};

}  // namespace outside
