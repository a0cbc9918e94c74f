#pragma once
#include <functional>
#include <optional>
#include <string>

#include "sdk/core/lifecycle/IAsyncInitialize.h"

namespace app {

/// One entry of the boot chain: a module to start behind the loading bar.
struct BootStep {
    std::string module;
    /// Where the bar heads (over 2 s) as the step begins; none leaves it moving as it was.
    std::optional<float> bar{};
    /// Runs as the step begins, after the bar is set and before the module starts.
    std::function<void()> before{};
    /// Starts the module and returns what reports its readiness. Left empty while the
    /// module is not part of the app: the step then reports at once.
    std::function<BrenmoorGames::Toolkin::IAsyncInitialize&()> start{};
    /// Runs on the module's readiness, whatever its result.
    std::function<void()> onReady{};
    /// The next step begins only on this module's readiness; otherwise right after it starts.
    bool waits = true;
};

}  // namespace app
