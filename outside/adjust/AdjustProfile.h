#pragma once
#include <string>
#include <vector>

#include "outside/adjust/DevAdvertisingIdSource.h"
#include "outside/common/Latency.h"

namespace outside {

/// The attribution the Adjust server gives an install.
struct AdjustAttributionRecord {
    std::string trackerToken = "dev0rg";
    std::string trackerName = "Organic";
    std::string network = "Organic";
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string clickLabel;

    template <class V>
    void Describe(V& v) {
        v.Field("trackerToken", trackerToken);
        v.Field("trackerName", trackerName);
        v.Field("network", network);
        v.Field("campaign", campaign);
        v.Field("adgroup", adgroup);
        v.Field("creative", creative);
        v.Field("clickLabel", clickLabel);
    }
};

/// What the Adjust SDK keeps on the device between runs ("adjust/device.json").
struct AdjustDevice {
    std::string adid;
    AdjustAttributionRecord attribution;
    /// Of the last events tracked, newest last.
    std::vector<std::string> deduplicationIds;

    template <class V>
    void Describe(V& v) {
        v.Field("adid", adid);
        v.Field("attribution", attribution);
        v.Field("deduplicationIds", deduplicationIds);
    }
};

/// How the Adjust substitute behaves (Config/Outside/Adjust.json). The advertising-id
/// lookup's members sit at the top, as they did before the SDK had more.
struct AdjustProfile {
    DevAdvertisingIdSource::Profile advertisingIds;
    /// How long a tracked event or ad revenue waits in the queue before the server answers.
    Latency tracking{0.4, 0.3};
    /// How long after the start the attribution arrives; it is told at every start.
    Latency attributionLatency{1.0, 0.5};
    /// What a new install is attributed to; kept in the data folder afterwards.
    AdjustAttributionRecord attribution;
    /// When not empty, told as a deferred deep link once the attribution has arrived.
    std::string deferredDeeplink;

    template <class V>
    void Describe(V& v) {
        advertisingIds.Describe(v);
        v.Field("tracking", tracking);
        v.Field("attributionLatency", attributionLatency);
        v.Field("attribution", attribution);
        v.Field("deferredDeeplink", deferredDeeplink);
    }
};

}  // namespace outside
