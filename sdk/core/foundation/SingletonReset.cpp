/*
 * Keeps one process-wide, mutex-guarded list of reset callbacks and runs a copy of it backwards.
 */
#include "sdk/core/foundation/SingletonReset.h"

#include <mutex>
#include <vector>

namespace BrenmoorGames::Toolkin {
namespace {
struct Registry {
    std::mutex lock;
    std::vector<std::function<void()>> resets;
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

void SingletonReset::ResetAll() {
    auto& registry = Resets();
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard guard(registry.lock);
        // Copied so the callbacks run unlocked: one that calls Register would otherwise deadlock
        // on this mutex.
        resets = registry.resets;
    }
    // Later singletons may refer to earlier ones, so they go first.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace BrenmoorGames::Toolkin
