/*
 * Adds one panel button that turns the module's current catalogue into JSON for its log; a press
 * without a configuration does nothing.
 */
#include "sdk/crosspromo/HeraldaDebugger.h"

#include "sdk/crosspromo/Heralda.h"
#include "sdk/remoteconfig/FieldJson.h"

namespace BrenmoorGames::HeraldaModule {

void HeraldaDebugger::InitializeOptionalParameters() {
    AddOptionalButton("Log JSON", [] {
        if (const Models::CrossPromoData* data = Heralda::CrossPromoData())
            Heralda::Instance().Logger().Debug(NimbraModule::ToJson(*data).dump());
    }, 1);
}

}  // namespace BrenmoorGames::HeraldaModule
