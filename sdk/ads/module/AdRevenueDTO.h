#pragma once
#include <cmath>

namespace BrenmoorGames::TovaloModule {

/// An amount a network may report: a NaN would pass every threshold test and stick in the
/// lifetime sum for good, a negative one would shrink a sum that only grows.
inline bool UsableRevenue(double revenue) { return std::isfinite(revenue) && revenue >= 0; }

/// Revenue of one impression. The eCPM follows every write of the revenue.
class AdRevenueDTO {
public:
    /// US dollars, as the network reported it.
    double Revenue() const { return revenue_; }
    void SetRevenue(double revenue) {
        revenue_ = revenue;
        ecpm_ = revenue * 1000 * 100;
    }
    /// US cents per thousand impressions.
    double Ecpm() const { return ecpm_; }
    double EcpmInDollar() const { return ecpm_ / 100; }

private:
    double revenue_ = 0;
    double ecpm_ = 0;
};

}  // namespace BrenmoorGames::TovaloModule
