#pragma once
#include <functional>
#include <string>

namespace BrenmoorGames::Toolkin {

/// The Adjust service's device id, as the bridges hand it to their SDKs. The analytics module
/// provides it (BridgeLinks::UseAdjust); until then nothing is handed over.
class IAdjustDeviceId {
public:
    virtual ~IAdjustDeviceId() = default;
    /// Runs once the Adjust service has initialized successfully (never if it fails). Main thread.
    virtual void WhenInitialized(std::function<void()> callback) = 0;
    /// The device id; empty when the SDK has none.
    virtual std::string AdjustID() const = 0;
};

}  // namespace BrenmoorGames::Toolkin
