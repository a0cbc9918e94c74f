/*
 * Holds the analytics settings: the event catalogue and the tag and formatter pairs from which
 * TallioUtility builds event names. Describe hands the fields to a visitor under their stored
 * names, most of them with a RemoteSetting key. Tallio registers the loaded object with Nimbra on
 * injection and waits for Nimbra before it starts the services.
 */
#pragma once
#include <map>
#include <string>

#include "sdk/analytics/AnalyticsEvent.h"
#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::TallioModule {

class TallioConfig final : public Toolkin::ModuleConfig {
public:
    /// Read by no operation; kept for the remote settings that carry them.
    bool UseDefaultTimeoutForServices = true;
    int CustomTimeoutForServices = 10;
    /// The program's event name → its tokens per service.
    std::map<std::string, AnalyticsEvent> events;
    // Name builders: tag + number formatted with the formatter (an integer pattern; empty
    // gives the plain digits).
    std::string DefaultECPMEventTag = "ecpmGreaterThan";
    // With "D5" here, 100 would become "ecpmGreaterThan00100".
    std::string DefaultECPMEventFormatter;
    // The number behind this tag is revenue in cents: 250 gives "cumulativeRevenueGreaterThan250"
    // with the empty formatter.
    std::string DefaultCumulativeRevenueEventTag = "cumulativeRevenueGreaterThan";
    std::string DefaultCumulativeRevenueEventFormatter;
    std::string DefaultCumulativeRevenueCountEventTag = "cumulativeRevenueCountGreaterThan";
    std::string DefaultCumulativeRevenueCountEventFormatter;
    // The event type follows the number after an underscore: with formatter "D3", level 7 and
    // "start" give "level007_start".
    std::string DefaultLevelEventTag = "level";
    std::string DefaultLevelEventFormatter;

    // Works with whatever visitor type offers Field. A new setting has to be listed here as well,
    // or visitors will not see it.
    template <class V>
    void Describe(V& v) {
        using NimbraModule::RemoteSetting;
        ModuleConfig::Describe(v);
        v.Field("Enabled", enabled, RemoteSetting{"analyticsEnabled"});
        v.Field("UseDefaultTimeoutForServices", UseDefaultTimeoutForServices,
                RemoteSetting{"analyticsUseDefaultTimeoutForServices"});
        v.Field("CustomTimeoutForServices", CustomTimeoutForServices, RemoteSetting{"analyticsCustomTimeoutForServices"});
        // Passed without a RemoteSetting, unlike the fields around it.
        v.Field("events", events);
        v.Field("DefaultECPMEventTag", DefaultECPMEventTag, RemoteSetting{"analyticsDefaultECPMEventTag"});
        v.Field("DefaultECPMEventFormatter", DefaultECPMEventFormatter, RemoteSetting{"analyticsDefaultECPMEventFormatter"});
        v.Field("DefaultCumulativeRevenueEventTag", DefaultCumulativeRevenueEventTag,
                RemoteSetting{"analyticsDefaultCumulativeRevenueEventTag"});
        v.Field("DefaultCumulativeRevenueEventFormatter", DefaultCumulativeRevenueEventFormatter,
                RemoteSetting{"analyticsDefaultCumulativeRevenueEventFormatter"});
        v.Field("DefaultCumulativeRevenueCountEventTag", DefaultCumulativeRevenueCountEventTag,
                RemoteSetting{"analyticsDefaultCumulativeRevenueCountEventTag"});
        v.Field("DefaultCumulativeRevenueCountEventFormatter", DefaultCumulativeRevenueCountEventFormatter,
                RemoteSetting{"analyticsDefaultCumulativeRevenueCountEventFormatter"});
        v.Field("DefaultLevelEventTag", DefaultLevelEventTag, RemoteSetting{"analyticsDefaultLevelEventTag"});
        v.Field("DefaultLevelEventFormatter", DefaultLevelEventFormatter,
                RemoteSetting{"analyticsDefaultLevelEventFormatter"});
    }
};

}  // namespace BrenmoorGames::TallioModule
