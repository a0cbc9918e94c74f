/*
 * A distinct type for Tallio::Service to find, adding no calls.
 */
#pragma once
#include "sdk/analytics/IAnalyticsService.h"

namespace BrenmoorGames::TallioModule {

class IAdmostAnalyticsService : public IAnalyticsService {};

}  // namespace BrenmoorGames::TallioModule
