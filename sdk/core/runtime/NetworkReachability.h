/*
 * Defines the connectivity states; SystemReachability stores their numbers as ints beside -1 for
 * "no override", so none may be -1.
 */
#pragma once
#include <string_view>

namespace BrenmoorGames::Toolkin {

/// The platform's reachability values.
enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

std::string_view ToString(NetworkReachability reachability);

}  // namespace BrenmoorGames::Toolkin
