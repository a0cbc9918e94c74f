#pragma once
// The ad module's analytics: every load, error and impression revenue of the facades becomes
// Adjust and Firebase events under TovaloConfig's switches. It also keeps the lifetime ad
// revenue in the module's store and sends the eCPM and lifetime-revenue threshold events.
// Main thread, as the facades' handlers.
#include <string>
#include <unordered_map>

#include "sdk/ads/module/AdDTO.h"
#include "sdk/ads/module/AdErrorDTO.h"
#include "sdk/ads/module/AdRevenueDTO.h"
#include "sdk/ads/module/IAdRevenueReporting.h"
#include "sdk/ads/module/RevenueDataContainer.h"

namespace BrenmoorGames::Utilities {
class ILog;
}

namespace BrenmoorGames::TovaloModule {

class TovaloConfig;

class TovaloUtility final : public IAdRevenueReporting {
public:
    static constexpr const char* kCurrency = "USD";
    static constexpr const char* kErrorEventName = "ad_error_data";

    void SendAdData(const AdData& ad) override;
    void SendAdErrorData(const AdData& ad, const AdErrorData& error) override;
    void ProcessRevenue(const AdData& ad, const AdRevenueData& revenue, const RevenueRules& rules) override;

    /// The revenue pipeline: duplicate check, eCPM events, ad revenue to Adjust and Firebase,
    /// lifetime-revenue events, then the format's custom events. A revenue that is not a
    /// number, infinite or negative is logged and neither sent nor counted.
    void ProcessAndSendRevenueData(const AdData& ad, const AdRevenueData& revenue, const RevenueRules& rules);

private:
    static Utilities::ILog& Logger();
    static const TovaloConfig& Settings();

    void CheckDuplicate(const AdData& ad, const AdRevenueData& revenue);
    static void SendEcpmEvents(const AdDTO& ad, const AdRevenueDTO& revenue, const RevenueRules& rules);
    static void SendAdRevenueToAdjust(const AdDTO& ad, const AdRevenueDTO& revenue);
    static void SendAdRevenueToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue);
    static void SendCumulativeRevenueEvents(const AdRevenueDTO& revenue, const RevenueRules& rules);
    static void SendCustomRevenueEvents(const AdDTO& ad, const AdRevenueDTO& revenue, const RevenueRules& rules);

    // Process lifetime: the latest report of each ad unit id.
    std::unordered_map<std::string, RevenueDataContainer> latestReports_;
};

}  // namespace BrenmoorGames::TovaloModule
