#pragma once
#include "sdk/core/lifecycle/IAsyncInitialize.h"

namespace BrenmoorGames::Toolkin {

/// What the bridges read of the data-usage consent manager once it has settled. The consent
/// module provides it (BridgeLinks::UseConsent); without one the bridges start at once.
class IConsentState : public IAsyncInitialize {
public:
    virtual bool Ready() const = 0;
    /// The player answered Yes.
    virtual bool UserConsentYes() const = 0;
    virtual bool IsGDPRRequired() const = 0;
    virtual bool IsCCPARequired() const = 0;
};

}  // namespace BrenmoorGames::Toolkin
