#include "sdk/analytics/TallioDebugger.h"

#include "sdk/analytics/Tallio.h"

namespace BrenmoorGames::TallioModule {

void TallioDebugger::InitializeOptionalParameters() {
    int priority = 1;
    for (IAnalyticsService* service : Tallio::Services())
        AddOptionalView(Utilities::ShortTypeName(typeid(*service)), [service] { return service->Ready(); }, priority++);
}

}  // namespace BrenmoorGames::TallioModule
