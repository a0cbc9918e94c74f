/*
 * Checks an ad unit's settings and returns a line for each rule broken, so a caller can report
 * them together; nothing is corrected or thrown here.
 */
#include "outside/max/AdUnitProfile.h"

#include <cmath>

namespace outside {
namespace {

// NaN fails both comparisons, so it is refused like a value out of range.
bool IsChance(double value) { return value >= 0 && value <= 1; }

}  // namespace

std::vector<std::string> AdUnitProfile::Problems() const {
    std::vector<std::string> problems;
    if (!IsChance(fillRate)) problems.push_back("fillRate: must be from 0 to 1");
    if (!IsChance(displayFailureRate)) problems.push_back("displayFailureRate: must be from 0 to 1");
    // The conditions are written as a negated "is good" because a plain `< 0` would let NaN
    // through.
    if (!(loadLatency.seconds >= 0 && loadLatency.jitterSeconds >= 0))
        problems.push_back("loadLatency: must not be negative");
    // With ecpmMax finite and not below ecpmMin, ecpmMin is finite too.
    if (!(ecpmMin >= 0 && ecpmMax >= ecpmMin && std::isfinite(ecpmMax)))
        problems.push_back("ecpmMin, ecpmMax: must be a range from 0 up, the lower first");
    if (!(usdPerCurrencyUnit > 0 && std::isfinite(usdPerCurrencyUnit)))
        problems.push_back("usdPerCurrencyUnit: must be above 0");
    if (currency.empty()) problems.push_back("currency: must name the eCPM's currency");
    if (networks.empty()) problems.push_back("networks: must name at least one network");
    if (!(viewSeconds >= 0 && std::isfinite(viewSeconds))) problems.push_back("viewSeconds: must not be negative");
    if (!(expirySeconds > 0)) problems.push_back("expirySeconds: must be above 0");
    if (!(refreshSeconds > 0)) problems.push_back("refreshSeconds: must be above 0");
    return problems;
}

}  // namespace outside
