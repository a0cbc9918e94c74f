/*
 * Swaps in new shared records or writes into the current ones; whoever holds a current record sees
 * later writes to it.
 */
#include "sdk/ads/units/AdUnitRecords.h"

#include "sdk/ads/module/AdClock.h"

namespace BrenmoorGames::TovaloModule {

// revenue_ is left as it is, so Revenue() still gives the last fill's amount while a new load
// runs.
void AdUnitRecords::StartLoad(const std::string& unitId, const char* format, const char* mediationSource) {
    data_ = std::make_shared<AdDTO>();
    data_->Id = unitId;
    data_->Format = format;
    data_->MediationSource = mediationSource;
    errorData_ = std::make_shared<AdErrorDTO>();
    revenueData_ = std::make_shared<AdRevenueDTO>();
}

bool AdUnitRecords::TakeStatedRevenue(double revenue) {
    const bool usable = UsableRevenue(revenue);
    revenue_ = usable ? revenue : 0;
    return usable;
}

const AdErrorData& AdUnitRecords::RecordError(AdOpError op, int code, const AdData& ad) {
    errorData_ = std::make_shared<AdErrorDTO>();
    errorData_->OpType = op;
    errorData_->Reason = std::to_string(code);
    ad->EndLoadingTime = AdClock::Now();
    return errorData_;
}

void AdUnitRecords::RecordPayment(double revenue, bool fresh) {
    // Without fresh the amount goes into the record already in use, so its holders see the new
    // value.
    if (fresh) revenueData_ = std::make_shared<AdRevenueDTO>();
    revenueData_->SetRevenue(revenue);
}

}  // namespace BrenmoorGames::TovaloModule
