#pragma once
// The device's network reachability as the system reports it, or a value forced by the
// program (--offline / --online) or by tests.
#include <filesystem>
#include <optional>
#include <string_view>

#include "sdk/core/runtime/NetworkReachability.h"

namespace BrenmoorGames::Toolkin {

class SystemReachability {
public:
    /// The forced value when one is set, otherwise read from the system. Any thread.
    static NetworkReachability Current();
    /// Forces what Current() answers; nullopt goes back to the system's answer. Any thread.
    static void SetOverride(std::optional<NetworkReachability> reachability);

    /// Linux: reachable when there is a default route, or failing that an interface other
    /// than loopback that is up. Mobile-data interfaces count as the carrier's network.
    static NetworkReachability ReadFrom(const std::filesystem::path& routeTable,
                                        const std::filesystem::path& interfacesFolder);
    /// The interface of the first usable default route in /proc/net/route text, if any.
    static std::optional<std::string> DefaultRouteInterface(std::string_view routeTable);
    static NetworkReachability KindOf(std::string_view interfaceName);
};

}  // namespace BrenmoorGames::Toolkin
