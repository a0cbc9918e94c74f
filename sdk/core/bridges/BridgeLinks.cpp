/*
 * Passes the Adjust device id on to a bridge's callback, and registers a reset that clears both
 * links.
 */
#include "sdk/core/bridges/BridgeLinks.h"

#include "sdk/core/foundation/SingletonReset.h"

namespace BrenmoorGames::Toolkin {
namespace {
[[maybe_unused]] const bool resettable = SingletonReset::Register([] {
    BridgeLinks::UseConsent(nullptr);
    BridgeLinks::UseAdjust(nullptr);
});
}  // namespace

void BridgeLinks::WhenAdjustIdKnown(std::function<void(const std::string&)> handOver) {
    // The callback keeps the service registered now; a later UseAdjust doesn't redirect it.
    IAdjustDeviceId* adjust = adjust_;
    if (!adjust) return;
    adjust->WhenInitialized([adjust, handOver = std::move(handOver)] {
        const std::string id = adjust->AdjustID();
        if (!id.empty()) handOver(id);
    });
}

}  // namespace BrenmoorGames::Toolkin
