/*
 * Adds four entries to the debug panel; the two that read the configuration show false or 0 when
 * there is none.
 */
#include "sdk/rating/RatovaDebugger.h"

#include "sdk/rating/Ratova.h"

namespace BrenmoorGames::RatovaModule {

void RatovaDebugger::InitializeOptionalParameters() {
    // Counts up with each entry, giving 1 to 4 in the order added, so inserting one shifts those
    // after it.
    int priority = 1;
    AddOptionalView("DontAskAgain", [] { return Ratova::DontAskAgain(); }, [](bool value) { Ratova::SetDontAskAgain(value); },
                    priority++);
    AddOptionalButton(
        "RequestJudgement", [] { Ratova::RequestJudgement([] { Ratova::Instance().Logger().Debug("Judgement Dismissed"); }); },
        priority++);
    AddOptionalView("UseBiasedRequest", [] { return Ratova::Config() && Ratova::Config()->UseBiasedRequest(); }, priority++);
    AddOptionalView("MinimumStarsRequired", [] { return Ratova::Config() ? Ratova::Config()->MinimumStarsRequired : 0; },
                    priority++);
}

}  // namespace BrenmoorGames::RatovaModule
