#pragma once
// The records one ad unit keeps for its listeners: the ad of the latest load request, the
// revenue record of its impression, the latest error, the revenue its last fill stated, and
// the custom data each show hands the network. A load request starts fresh records, so those
// already handed to listeners keep their values.
#include <string>

#include "sdk/ads/module/IAd.h"
#include "sdk/ads/units/ShowCustomData.h"

namespace BrenmoorGames::TovaloModule {

class AdUnitRecords {
public:
    explicit AdUnitRecords(ShowCustomData::Entries showData = {}) : showData_(std::move(showData)) {}

    /// The revenue the SDK stated with the last fill; 0 before, and for an unusable amount.
    double Revenue() const { return revenue_; }
    const AdData& Data() const { return data_; }
    const AdRevenueData& RevenueData() const { return revenueData_; }
    const AdErrorData& ErrorData() const { return errorData_; }
    const ShowCustomData::Entries& ExtraParameters() const { return showData_; }
    std::string ExtraParametersJson() const { return ShowCustomData::ToJson(showData_); }

    /// Fresh records for a load request of `unitId`; its loading time starts now.
    void StartLoad(const std::string& unitId, const char* format, const char* mediationSource = "AppLovin");
    /// Keeps the revenue a fill stated; false (and 0 kept) when it is not a usable amount.
    bool TakeStatedRevenue(double revenue);
    /// A new error record; `ad`'s load ends now. Returned for the error event.
    const AdErrorData& RecordError(AdOpError op, int code, const AdData& ad);
    /// A payment's amount into the revenue record (first a record of its own when `fresh`).
    void RecordPayment(double revenue, bool fresh = false);

private:
    const ShowCustomData::Entries showData_;
    double revenue_ = 0;
    AdData data_ = std::make_shared<AdDTO>();
    AdRevenueData revenueData_ = std::make_shared<AdRevenueDTO>();
    AdErrorData errorData_ = std::make_shared<AdErrorDTO>();
};

}  // namespace BrenmoorGames::TovaloModule
