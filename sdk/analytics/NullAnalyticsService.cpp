/*
 * Registers the null services with Tallio and answers each send with a logged warning; the event
 * itself is dropped.
 */
#include "sdk/analytics/NullAnalyticsService.h"

#include "sdk/analytics/Tallio.h"
#include "sdk/core/logging/LogExtensions.h"

namespace BrenmoorGames::TallioModule {
namespace {
template <class T>
void RegisterInstance() {
    // One static per T, because Tallio stores only its address. A repeated Inject offers the same
    // address and is turned down with a warning.
    static T instance;
    Tallio::RegisterService(instance);
}
}  // namespace

void NullAnalyticsService::SendCustom(const std::string&, const AnalyticsParameters&) {
    Utilities::Warn(*this, warning_);
}

void NullEngineAnalyticsService::Inject() { RegisterInstance<NullEngineAnalyticsService>(); }
void NullGameAnalyticsService::Inject() { RegisterInstance<NullGameAnalyticsService>(); }
void NullFacebookAnalyticsService::Inject() { RegisterInstance<NullFacebookAnalyticsService>(); }

}  // namespace BrenmoorGames::TallioModule
