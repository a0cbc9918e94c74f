#pragma once
// The in-game consent prompt as the consent manager drives it: it prepares the view with the
// configuration, assigns OnPromptDismissed, and destroys the prompt once the view reports.
#include <functional>

#include "engine/core/Component.h"
#include "sdk/consent/DataUsageConsentConfig.h"

namespace BrenmoorGames::ConsentModule {

class ConsentPromptViewBase : public engine::Component {
public:
    virtual void Set(const DataUsageConsentConfig& config) = 0;

    std::function<void()> OnPromptDismissed;

    /// A view calls it when its closing animation has ended.
    void NotifyPromptDismissed() {
        if (OnPromptDismissed) OnPromptDismissed();
    }
};

}  // namespace BrenmoorGames::ConsentModule
