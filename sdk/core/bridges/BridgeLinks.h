#pragma once
// The SDK modules the bridges depend on but that build on the bridges themselves (consent,
// the Adjust service): they register here when they are part of the app. Not owned.
#include <functional>
#include <string>

#include "sdk/core/bridges/IAdjustDeviceId.h"
#include "sdk/core/bridges/IConsentState.h"

namespace BrenmoorGames::Toolkin {

class BridgeLinks {
public:
    static void UseConsent(IConsentState* consent) { consent_ = consent; }
    static IConsentState* Consent() { return consent_; }
    static void UseAdjust(IAdjustDeviceId* adjust) { adjust_ = adjust; }

    /// Gives the Adjust device id to `handOver` once the Adjust service has initialized,
    /// when the id is not empty. Without an Adjust service nothing is handed over.
    static void WhenAdjustIdKnown(std::function<void(const std::string&)> handOver);

private:
    static inline IConsentState* consent_ = nullptr;
    static inline IAdjustDeviceId* adjust_ = nullptr;
};

}  // namespace BrenmoorGames::Toolkin
