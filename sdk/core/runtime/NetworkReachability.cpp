/*
 * Gives each reachability value its own name as text, for use in log lines.
 */
#include "sdk/core/runtime/NetworkReachability.h"

namespace BrenmoorGames::Toolkin {

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return "Unknown";
}

}  // namespace BrenmoorGames::Toolkin
