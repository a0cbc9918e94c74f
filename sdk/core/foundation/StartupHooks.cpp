/*
 * Keeps the hooks of both phases in one list and runs a phase at most once per object, while one
 * atomic counter numbers launches for the whole process.
 */
#include "sdk/core/foundation/StartupHooks.h"

#include <atomic>

namespace BrenmoorGames::Toolkin {
namespace {
// Starts at 1, so the 0 that SingletonBehaviour stores initially matches no launch.
std::atomic<std::uint64_t> launch{1};
}

void StartupHooks::Add(StartupPhase phase, std::string name, std::function<void()> hook) {
    hooks_.push_back({phase, std::move(name), std::move(hook)});
}

void StartupHooks::Run(StartupPhase phase) {
    bool& ran = ran_[static_cast<int>(phase)];
    if (ran) return;
    ran = true;
    if (phase == StartupPhase::BeforeFirstSceneLoad) BeginLaunch();
    // Index loop: a hook may add hooks of a later phase.
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) {
            // Copied because an Add inside the hook may reallocate hooks_ and destroy the function
            // while it runs.
            auto fn = hooks_[i].fn;
            fn();
        }
}

std::vector<std::string> StartupHooks::Names(StartupPhase phase) const {
    std::vector<std::string> names;
    for (const auto& h : hooks_)
        if (h.phase == phase) names.push_back(h.name);
    return names;
}

std::uint64_t StartupHooks::CurrentLaunch() { return launch.load(); }
void StartupHooks::BeginLaunch() { launch.fetch_add(1); }

}  // namespace BrenmoorGames::Toolkin
