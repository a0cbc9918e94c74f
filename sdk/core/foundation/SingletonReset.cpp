#include "sdk/core/foundation/SingletonReset.h"

#include <mutex>
#include <vector>

namespace BrenmoorGames::Toolkin {
namespace {
struct Registry {
    std::mutex lock;
    std::vector<std::function<void()>> resets;
    std::vector<std::function<void()>> handles;
};
Registry& Resets() {
    // Built on the first call, so a static initializer in another file can register whatever the
    // initialization order.
    static Registry registry;
    return registry;
}
}  // namespace

bool SingletonReset::Register(std::function<void()> reset) {
    auto& registry = Resets();
    std::lock_guard guard(registry.lock);
    registry.resets.push_back(std::move(reset));
    return true;
}

bool SingletonReset::RegisterHandle(std::function<void()> forget) {
    auto& registry = Resets();
    std::lock_guard guard(registry.lock);
    registry.handles.push_back(std::move(forget));
    return true;
}

void SingletonReset::ResetAll() {
    auto& registry = Resets();
    std::vector<std::function<void()>> resets, handles;
    {
        std::lock_guard guard(registry.lock);
        resets = registry.resets;
        handles = registry.handles;
    }
    // Later singletons may refer to earlier ones, so they go first.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
    // A module's destructor may have found a scene singleton again; the world that holds it
    // ends after this, and its end must not count as the next run's shutdown.
    for (const auto& forget : handles) forget();
}

}  // namespace BrenmoorGames::Toolkin
