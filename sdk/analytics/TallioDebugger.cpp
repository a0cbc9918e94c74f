#include "sdk/analytics/TallioDebugger.h"

#include <climits>

#include "sdk/analytics/Tallio.h"

namespace BrenmoorGames::TallioModule {

void TallioDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    // After the base's entries, whichever of them the configuration asks for.
    int priority = INT_MIN + 5;
    for (IAnalyticsService* service : Tallio::Services())
        AddRequiredView(Utilities::ShortTypeName(typeid(*service)), [service] { return service->Ready(); }, priority++);
}

// The page has no optional entries.
void TallioDebugger::InitializeOptionalParameters() {}

}  // namespace BrenmoorGames::TallioModule
