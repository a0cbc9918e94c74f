#pragma once
// The in-game privacy-policy popup as the consent manager opens it. The privacy-policy module
// provides it when it is part of the app (DataUsageConsentManager::UsePrivacyPopup).
#include "sdk/core/lifecycle/IAsyncInitialize.h"

namespace BrenmoorGames::ConsentModule {

class IPrivacyPopup : public Toolkin::IAsyncInitialize {
public:
    /// Starts the module; a second call is ignored by it. Main thread.
    virtual void Initialize() = 0;
    /// Its initialization ended with Initialized.
    virtual bool Ready() const = 0;
    virtual void ShowPrivacyPopup() = 0;
    virtual void ShowTermsAndConditions() = 0;
};

}  // namespace BrenmoorGames::ConsentModule
